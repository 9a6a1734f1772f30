// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// The survivor roles: the `ID` values of the role table.
enum class RoleType {
  ZhaiNan = 1000,        // homebody (man)
  BaiLing = 1001,        // office worker
  NongMing = 1002,       // farmer
  KongJie = 1003,        // flight attendant
  QingJieGong = 1004,    // cleaner
  TuoNiLaoShi = 1005,    // "Mr Tony", the hairdresser
  ChengXuYuan = 1006,    // programmer
  MoTe = 1007,           // model
  BaoAn = 1008,          // security guard
  JiNiTaiMei = 1009,     // bikini tomboy
  XiongMaoRen = 1010,    // panda man
  XiaoXiaoLuoLi = 1011,  // little girl
  CaoMaoNan = 1012,      // straw-hat man
  XiongMaoTou = 1013,    // panda head
  HaiDao = 1014,         // pirate
  ZhaiNv = 1015,         // homebody (woman)
  OuXiangShaoNv = 1016,  // idol girl
  TiNa = 1017,           // Tina
  MeiMo = 1018,          // succubus
  NvDaoKe = 1019,        // swordswoman
  ChuShi = 1020,         // chef
  BeiBaoNv = 1021,       // backpacker girl
  MuShi = 1022,          // priest
  XiaoDangJia = 1023,    // little master chef
  ShiBing = 1024,        // soldier
  XiaKeNan = 1025,       // knight-errant (man)
  XiaoKeNv = 1026,       // knight-errant (woman)
  JiQiRen = 1027,        // robot
  HuoYanFaShi = 1028,    // fire mage
};

}  // namespace game
