// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// The survivor roles: the `ID` values of the role table.
enum class RoleType {
  ZhaiNan = 1000,
  BaiLing = 1001,
  NongMing = 1002,
  KongJie = 1003,
  QingJieGong = 1004,
  TuoNiLaoShi = 1005,
  ChengXuYuan = 1006,
  MoTe = 1007,
  BaoAn = 1008,
  JiNiTaiMei = 1009,
  XiongMaoRen = 1010,
  XiaoXiaoLuoLi = 1011,
  CaoMaoNan = 1012,
  XiongMaoTou = 1013,
  HaiDao = 1014,
  ZhaiNv = 1015,
  OuXiangShaoNv = 1016,
  TiNa = 1017,
  MeiMo = 1018,
  NvDaoKe = 1019,
  ChuShi = 1020,
  BeiBaoNv = 1021,
  MuShi = 1022,
  XiaoDangJia = 1023,
  ShiBing = 1024,
  XiaKeNan = 1025,
  XiaoKeNv = 1026,
  JiQiRen = 1027,
  HuoYanFaShi = 1028,
};

}  // namespace game
