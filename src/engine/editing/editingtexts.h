#pragma once

#include <QString>

namespace quantor::tooltext {

// The texts of the grid editing tools; one place for each.

// Questions and notices (caption "提示", information icon).
inline const QString DeleteRowsQuestion = QStringLiteral("你真的要删除当前选择的所有行吗?");
inline const QString DeleteBlankRowsQuestion =
    QStringLiteral("你真的要删除当前文档中所有空白行吗?");
inline const QString FindFinished = QStringLiteral("查找完毕!");
inline const QString ReplaceAllDone = QStringLiteral("全部替换完成！");

// The cell comment.
inline const QString CommentCaption = QStringLiteral("编辑批注");
inline const QString CommentPrompt = QStringLiteral("请输入新的单元格批注(为空则删除批注):");

// The two input dialogs.
inline const QString InputOk = QStringLiteral("确定(&O)");
inline const QString InputCancel = QStringLiteral("取消(&C)");
inline const QString PromptColon = QStringLiteral("：");

// The find and replace dialogs.
inline const QString FindCaption = QStringLiteral("查找");
inline const QString ReplaceCaption = QStringLiteral("替换");
inline const QString FindWhat = QStringLiteral("查找内容(&N):");
inline const QString ReplaceWith = QStringLiteral("替换为(&P):");
inline const QString WholeWord = QStringLiteral("全字匹配(&W)");
inline const QString MatchCase = QStringLiteral("区分大小写(&C)");
inline const QString Direction = QStringLiteral("方向");
inline const QString DirectionUp = QStringLiteral("向上(&U)");
inline const QString DirectionDown = QStringLiteral("向下(&D)");
inline const QString FindNextButton = QStringLiteral("查找下一个(&F)");
inline const QString ReplaceButton = QStringLiteral("替换(&R)");
inline const QString ReplaceAllButton = QStringLiteral("全部替换(&A)");
inline const QString CancelButton = QStringLiteral("取消");

} // namespace quantor::tooltext
