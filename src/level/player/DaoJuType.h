// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// Item ids. 1..19 are consumables (their effect is their row in the item table, a
/// DaoJuAddType and an amount); 101..129 are weapons (their row in the weapon table says melee
/// or ranged). A refresh point may also name survivor roles (1000..4999) and zombies (5001 up).
enum class DaoJuType {
  ShuiGuo = 1,           ///< fruit
  LingShi = 2,           ///< snacks
  ChengZhi = 3,          ///< orange juice
  QiaoKeLi = 4,          ///< chocolate
  TianTianQuan = 5,      ///< doughnut
  JiTui = 6,             ///< drumstick
  HanBao = 7,            ///< hamburger
  KaoYa = 8,             ///< roast duck
  XiaoYaoWan = 9,        ///< small pills
  YaoPing = 10,          ///< medicine bottle
  YaoXiang = 11,         ///< medicine chest
  DanYao = 12,           ///< ammunition
  DanYaoHe = 13,         ///< ammunition box
  DanYaoBao = 14,        ///< ammunition bag
  BaoMiHua = 15,         ///< popcorn
  BaoZi = 16,            ///< steamed bun
  XiaoZhiBi = 17,        ///< small banknote
  DaZhiBi = 18,          ///< large banknote
  JinZhuan = 19,         ///< gold bar
  JinMaoDanZi = 101,     ///< feather duster
  SaoBa = 102,           ///< broom
  GaoErFu = 103,         ///< golf club
  MuGun = 104,           ///< wooden stick
  ChuiZi = 105,          ///< hammer
  MuJian = 106,          ///< wooden sword
  PingDiGuo = 107,       ///< frying pan
  TieGun = 108,          ///< iron bar
  QiaoGun = 109,         ///< crowbar
  DingChui = 110,        ///< spiked hammer
  ChanZi = 111,          ///< shovel
  XiaoFangFu = 112,      ///< fire axe
  KanDao = 113,          ///< chopper
  WuShiDao = 114,        ///< katana
  Jian = 115,            ///< sword
  GuangJian = 116,       ///< glowing sword (lights up at night)
  DaJian = 117,          ///< great sword
  ShanDianJian = 118,    ///< lightning sword
  JuXingDaChui = 119,    ///< giant hammer
  WuYanLiuSeJian = 120,  ///< rainbow sword
  WanJuQiang = 121,      ///< toy gun
  ShouQiang = 122,       ///< pistol
  ZuoLun = 123,          ///< revolver
  WuZi = 124,            ///< submachine gun
  M4 = 125,              ///< assault rifle
  AK = 126,              ///< assault rifle
  ShanDan = 127,         ///< shotgun
  JuJi = 128,            ///< sniper rifle
  JiaTeLin = 129,        ///< gatling gun
};

}  // namespace game
