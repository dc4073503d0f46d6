#pragma once

namespace quantor {

// Columns of the detail sheet (工程量明细); the reverse-lookup and print
// staging sheets use the same positions.
namespace detailcol {
inline constexpr int Number = 0;     // 序号
inline constexpr int Code = 1;       // 定额编号, or the row mark
inline constexpr int Location = 2;   // 计算部位
inline constexpr int Name = 3;       // 项目名称
inline constexpr int Unit = 4;       // 单位
inline constexpr int Formula = 5;    // 计算公式
inline constexpr int Multiplier = 6; // 倍数; its note holds the multiplier value
inline constexpr int Subtotal = 7;   // 小计
inline constexpr int Quantity = 8;   // 工程量
inline constexpr int Variable = 9;   // 变量
inline constexpr int Remark = 10;    // 备注
inline constexpr int Count = 11;
} // namespace detailcol

// Columns of the summary sheet (工程量汇总).
namespace summarycol {
inline constexpr int Number = 0; // its note holds the source-row list
inline constexpr int Code = 1;
inline constexpr int Name = 2;
inline constexpr int Unit = 3;
inline constexpr int Formula = 4; // 汇总公式, hidden, never evaluated
inline constexpr int Quantity = 5;
inline constexpr int Remark = 6;
inline constexpr int Count = 7;
} // namespace summarycol

} // namespace quantor
