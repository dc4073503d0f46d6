/*
 * Builds every user-facing text of file reading, writing and locking from fixed literals, filling
 * placeholders with arg() where a function takes arguments. The two lock texts share holderText,
 * so the holder is described the same way when opening read-only is offered and when a save target
 * is refused.
 */
#include "engine/fileformat/filemessages.h"

#include "engine/fileformat/documentlock.h"

namespace quantor::filemessages {

QString readRecordFailed() { return QStringLiteral("读取记录失败. 文件无效"); }

QString invalidRecord(quint16 id) {
    // The id is written in lowercase hex without padding: 0x1A2 comes out as "0x1a2".
    return QStringLiteral("0x%1 记录无效").arg(QString::number(id, 16));
}

QString noWorksheet() { return QStringLiteral("文件中没有工作表. 文件无效"); }

QString badIdentification() { return QStringLiteral("打开文件标识错误？请确定此文件是否损坏？"); }

QString newerVersion() {
    return QStringLiteral("低版本程序不能打开高版本所保存的文件，请升级你的程序！");
}

QString openFailedFromCommand() {
    return QStringLiteral("打开文件突发异常，请检查当前文件格式是否正确?");
}

QString openFailedFromCommandLine() {
    return QStringLiteral("打开文件发生异常，请检查当前文件格式是否正确?");
}

QString saveFailed() {
    return QStringLiteral("对不起，保存文件突发异常，请重新再试?异常代码：10001");
}

// The two-argument arg fills %1 and %2 in one pass, so a path that itself contains "%2" is not
// replaced by the reason.
QString cannotCreate(const QString& path, const QString& reason) {
    return QStringLiteral("无法创建文件 \"%1\"：%2").arg(path, reason);
}

QString cannotOpen(const QString& path, const QString& reason) {
    return QStringLiteral("无法打开文件 \"%1\"：%2").arg(path, reason);
}

namespace {
// A holder without a user name gets a generic wording instead; the host is added in parentheses
// only when known; the process number is always shown.
QString holderText(const LockHolder& h) {
    QString who = h.user.isEmpty() ? QStringLiteral("另一用户") : h.user;
    if (!h.host.isEmpty())
        who += QStringLiteral(" (") + h.host + u')';
    return who + QStringLiteral(" 的程序（进程 %1）").arg(h.process);
}
} // namespace

QString openReadOnlyQuestion(const QString& path, const LockHolder& holder) {
    return QStringLiteral("文件：\n\n") + path + QStringLiteral("\n\n正被 ") + holderText(holder) +
           QStringLiteral("打开编辑。\n\n以只读方式打开吗？");
}

QString readOnlyNotSaved(const QString& path) {
    return QStringLiteral("文件：\n\n") + path +
           QStringLiteral("\n\n以只读方式打开，不能保存到原文件。请用“另存为”保存到另一个文件。");
}

QString targetLocked(const QString& path, const LockHolder& holder) {
    return QStringLiteral("文件：\n\n") + path + QStringLiteral("\n\n正被 ") + holderText(holder) +
           QStringLiteral("打开编辑，不能覆盖。请换一个文件名。");
}

} // namespace quantor::filemessages
