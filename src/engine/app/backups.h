#pragma once

#include <QString>

namespace quantor {

// The two rotating copies of every saved document, kept in the folder
// "备份工程" beside the libraries (ProgramFolder::dataFile): "(备份2)N" holds
// the latest save of a document named N, "(备份1)N" the save before. Documents with the same file
// name in different folders share the two copies. A backup never stops a
// save: a failed rotation keeps the copies there were and returns false.
class Backups {
public:
    static QString folder();
    // generation 1 or 2.
    static QString copyPath(const QString& documentPath, int generation);
    // Runs the rotation for a document that was just saved at
    // `documentPath`. The caller checks the CreateBak setting.
    static bool rotate(const QString& documentPath);
};

} // namespace quantor
