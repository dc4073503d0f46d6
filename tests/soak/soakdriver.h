#pragma once

#include "gui/app/commands.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <memory>

class ModalAnswerer;
class QWidget;
class RandomDialogs;
class RandomMessages;
class SoakLog;
class SoakRandom;

namespace quantor {
class DocumentWindow;
class MainWindow;
class SheetGrid;
} // namespace quantor

// The commands the soak never runs, each with its reason; printed at start.
struct ExcludedCommand {
    quantor::Cmd id;
    const char* reason;
};
const QList<ExcludedCommand>& excludedCommands();

struct SoakFigures {
    long actions = 0;
    long documentsOpened = 0;
    long documentsClosed = 0;
    long boxes = 0;   // message boxes answered
    long answers = 0; // answers given to modal windows and pop-ups
};

// Drives the main window at random over a folder of documents: commands of
// the command table (menus, toolbars, context menus, keys), cell edits with
// valid and junk texts, selections, page and window switches, tool windows,
// with three documents open most of the time. It stops after `steps`
// actions or at `deadline`, then saves every open document and loads it
// back; any difference is a fault.
class SoakDriver : public QObject {
    Q_OBJECT
public:
    SoakDriver(SoakRandom& random, SoakLog& log, const QDir& folder, long steps, QDeadlineTimer deadline);
    ~SoakDriver() override;

    void start();
    // Empty when every document loaded back equal; else what differed.
    QString failure() const { return m_failure; }
    SoakFigures figures() const;
    // Grows with every action and answer; the watchdog reads it.
    std::atomic<long> progress{0};

signals:
    void finished();

private:
    void step();
    void act();
    void finish();
    void countDocuments();
    void showProgress();
    void balanceDocuments();
    void runCommand();
    void pressKey();
    void editCell();
    void select();
    void contextMenu();
    void formatBar();
    void switchWindow();
    void toolWindow();
    QString saveAndLoadBack(quantor::DocumentWindow* window, int index);
    quantor::DocumentWindow* active() const;
    QList<QWidget*> toolWindows();

    SoakRandom& m_random;
    SoakLog& m_log;
    QDir m_folder;
    long m_steps;
    QDeadlineTimer m_deadline;
    std::unique_ptr<RandomMessages> m_messages;
    std::unique_ptr<RandomDialogs> m_dialogs;
    std::unique_ptr<quantor::MainWindow> m_main;
    ModalAnswerer* m_answerer = nullptr;
    QList<quantor::Cmd> m_commands;
    QList<QKeySequence> m_keys;
    QList<QPointer<quantor::DocumentWindow>> m_known;
    SoakFigures m_figures;
    QString m_failure;
    QElapsedTimer m_clock;
    int m_minutesShown = 0;
    long long m_windowsSeen = 0;
};
