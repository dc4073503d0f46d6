#pragma once

#include <QByteArray>
#include <QTextEdit>
#include <QWidget>

class QAction;

namespace quantor {

class Messages;

// The notes editor: rich text that also takes and gives Rich Text Format
// through the clipboard, so that notes pasted from a word processor keep
// their look.
class NotesEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit NotesEditor(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
};

// The window "编制说明": edits a copy of one document's project notes. It
// is given the notes (Rich Text Format bytes or plain text) when it opens
// and hands them back, as Rich Text Format, in `closing` when it closes;
// the opener writes them into the document it took them from (or drops them
// when that document is gone). It deletes itself on close. Files that
// cannot be opened or written are reported through `messages`, and the
// editor keeps its content.
class NotesWindow : public QWidget {
    Q_OBJECT
public:
    NotesWindow(const QByteArray& notes, Messages& messages, QWidget* parent = nullptr);

    NotesEditor* editor() const { return m_editor; }
    QByteArray notes() const;

    // "打开" and "另存为" after their dialogs; false (with a message) on failure.
    bool openFile(const QString& path);
    bool saveFile(const QString& path);
    // The style buttons and "颜色" after their dialog, on the selection.
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setSelectionColour(const QColor& colour);

    QAction* action(const QString& hint) const; // a toolbar button by its hint

signals:
    void closing(const QByteArray& notes);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseOpen();
    void chooseSave();
    void chooseColour();

    NotesEditor* m_editor;
    Messages& m_messages;
    QList<QAction*> m_actions;
};

} // namespace quantor
