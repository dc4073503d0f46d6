#pragma once

#include <QString>

class SoakRandom;

// What a user might type into a cell or a box: numbers, valid formulas and
// junk ones, remarks in brackets, row kinds, Chinese names, very long text.
QString randomCellText(SoakRandom& random);
// A short text for the input boxes of dialogs and tool windows.
QString randomBoxText(SoakRandom& random);
