// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class Transform;
class GameObject;

/// How rotation tweens go: the short way round (never more than 180 degrees per axis), or
/// exactly through the angles given (so 0 -> 720 turns twice).
enum class RotateMode { Fast, FastBeyond360 };

// Tweens of a transform, bound to its GameObject (killed with it). Durations in seconds,
// positions in world units (local ones in the parent's units), angles in degrees.
Tween DOMove(Transform& t, Vec3 to, float duration);
Tween DOMoveX(Transform& t, float to, float duration);
Tween DOMoveY(Transform& t, float to, float duration);
Tween DOLocalMove(Transform& t, Vec3 to, float duration);
Tween DOLocalMoveX(Transform& t, float to, float duration);
Tween DOLocalMoveY(Transform& t, float to, float duration);
/// Local scale.
Tween DOScale(Transform& t, Vec3 to, float duration);
Tween DOScale(Transform& t, float to, float duration);
/// World Euler angles.
Tween DORotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
/// Punches the local position by `punch` and springs back to where it was: `vibrato`
/// oscillations per second, `elasticity` 0..1 how far it swings back past the start (0: never).
/// Each swing is eased (OutQuad unless SetEase); the tween ends exactly at the start value.
Tween DOPunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1, bool snapping = false);
/// The same on the local scale and on the local Euler angles.
Tween DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tween DOPunchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);

/// A punch over any Vec3 (the shape the shorthands use).
Tween Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 direction,
            float duration, int vibrato = 10, float elasticity = 1);

/// Kills every tween bound to the transform's object; returns how many.
int DOKill(Transform& t, bool complete = false);
int DOKill(GameObject& go, bool complete = false);

}  // namespace engine
