#pragma once

#include <QString>

namespace quantor::handbookdata {

// The handbook's stored tables as text: one row a line, cells separated by
// "|", in the order of the table's columns from column 1. Kept apart from
// the code that lays them out so that they read like the printed tables.
QString equalAngles();
QString unequalAngles();
QString channels();
QString ibeams();
QString gasPipes(); // 公称口径 mm|inch|外径|普通 壁厚|Kg/m|加厚 壁厚|Kg/m
QString galvanisedPipes();
QString weldedPipes();
QString seamlessPipes();
QString steelPlasticPipes();
QString commonSections();
QString materialFormulas();
QString densities();
QString galvanisedFittings();
QString weldedFittings();
QString castIronFittings();
QString plasticFittings();

} // namespace quantor::handbookdata
