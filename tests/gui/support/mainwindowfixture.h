/*
 * A GoogleTest fixture that points the program folder at a fresh temporary directory, then builds
 * and shows the main window with scripted messages and with ScriptedDialogs, whose queues supply
 * the user's answers to file and input dialogs. Tests push paths or texts onto the queues before
 * triggering an action. Each dialog pops the front answer, or cancels when its queue is empty, and
 * records its title and starting folder for later checks. SetUp must run before any helper, since
 * it creates the window. TearDown marks every document window to close without asking and clears
 * message answers before it destroys the window.
 */
#pragma once

#include "engine/app/programfolder.h"
#include "engine/app/scriptedmessages.h"
#include "engine/calc/calcengine.h"
#include "engine/document/document.h"
#include "engine/fileformat/documentfile.h"
#include "engine/fileformat/rowsfile.h"
#include "gui/app/dialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/document/documentwindow.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

// File and input dialogs answered from queues; an empty queue cancels.
struct ScriptedDialogs : quantor::Dialogs {
    // Answers for open and save dialogs alike, taken in order from this one queue, so a test
    // queues paths in the order the dialogs will appear.
    std::deque<QString> files;
    std::deque<QString> inputs;
    // Caption of every dialog asked, file or input, in the order asked, whether it was answered or
    // cancelled.
    QStringList titles;
    QStringList folders; // where each file dialog started
    QString openFile(QWidget*, const QString& title, const QString& folder, const QString&) override {
        folders.append(folder);
        return next(title);
    }
    QString saveFile(QWidget*, const QString& title, const QString& folder, const QString&,
                     const QString&) override {
        folders.append(folder);
        return next(title);
    }
    // The save dialog's check box: what it offered, and the answers to give.
    QStringList optionsOffered;
    std::deque<bool> optionAnswers;
    // Records the option text with its incoming state, e.g. "Backup [x]" when checked arrives
    // true, then goes through saveFile, which records folder and title. A check-box answer is
    // consumed only when a path came back; on cancel, or with no queued answer, checked keeps the
    // value the caller passed in.
    QString saveFileWithOption(QWidget* parent, const QString& title, const QString& folder,
                               const QString& filter, const QString& suffix, const QString& optionText,
                               bool& checked) override {
        optionsOffered.append(optionText + (checked ? QStringLiteral(" [x]") : QStringLiteral(" [ ]")));
        const QString path = saveFile(parent, title, folder, filter, suffix);
        if (!path.isEmpty() && !optionAnswers.empty()) {
            checked = optionAnswers.front();
            optionAnswers.pop_front();
        }
        return path;
    }
    // An empty queue returns false, the cancel case, and leaves text as the caller passed it.
    bool inputLine(QWidget*, const QString& caption, const QString&, QString& text) override {
        titles.append(caption);
        if (inputs.empty())
            return false;
        text = inputs.front();
        inputs.pop_front();
        return true;
    }

private:
    // An empty QString is returned when the queue runs dry, which the window receives as a
    // cancelled dialog.
    QString next(const QString& title) {
        titles.append(title);
        if (files.empty())
            return QString();
        const QString f = files.front();
        files.pop_front();
        return f;
    }
};

// The main window over a temporary program folder, with scripted messages
// and dialogs.
class MainWindowFixture : public ::testing::Test {
protected:
    // The program folder is set before the window is constructed. setup keeps pointers to messages
    // and dialogs, which outlive main because main is declared last and is also reset first in
    // TearDown.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        quantor::ProgramFolder::set(dir.path());
        setup.messages = &messages;
        setup.dialogs = &dialogs;
        setup.busyDisplay = false;
        main = std::make_unique<quantor::MainWindow>(setup);
        main->show();
        // Tests only drive the window once it is actually exposed on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
    void TearDown() override {
        // Close every window without questions.
        for (quantor::DocumentWindow* c : main->documentWindows())
            c->setCloseWithoutAsking(true);
        messages.answers.clear();
        // Destroys the window explicitly while dir, messages and dialogs still exist.
        main.reset();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // A document file holding the given rows, recalculated.
    QString makeDocument(const QString& name, const char* rows) {
        quantor::Document doc;
        quantor::CalcEngine calc(doc);
        // setUpNew receives the bare name, while the file itself is saved under the temporary
        // directory.
        doc.setUpNew(name);
        quantor::rowsfile::read(QByteArray(rows), doc.detail);
        calc.fullRecalculation();
        calc.fullRecalculation();
        const QString p = path(name);
        // A failed save is only a non-fatal expectation, so the path is returned even if nothing
        // was written.
        EXPECT_TRUE(quantor::DocumentFile::save(doc, p).ok());
        return p;
    }
    // Writes raw bytes under the temporary directory, for content the document writer would not
    // produce; the file is closed when f leaves scope.
    QString writeBytes(const QString& name, const QByteArray& bytes) {
        const QString p = path(name);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }
    // Queues the path as the next file-dialog answer and triggers Open, then returns whichever
    // document window is active once the action returns.
    quantor::DocumentWindow* open(const QString& p) {
        dialogs.files.push_back(p);
        main->action(quantor::Cmd::Open)->trigger();
        return main->activeDocumentWindow();
    }
    // Runs the event loop twice, so events posted while the first pass is handled get a second
    // chance to run.
    void process() { QApplication::processEvents(); QApplication::processEvents(); }

    // QTemporaryDir removes the directory and everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    quantor::ScriptedMessages messages;
    ScriptedDialogs dialogs;
    quantor::MainWindowSetup setup;
    std::unique_ptr<quantor::MainWindow> main;
};
