#pragma once

#include "engine/app/messages.h"
#include "gui/app/dialogs.h"

#include <QDir>
#include <QObject>

#include <functional>

class QTimer;
class QWidget;
class SoakLog;
class SoakRandom;

// Message boxes answered at random with one of their buttons.
class RandomMessages : public quantor::Messages {
public:
    RandomMessages(SoakRandom& random, SoakLog& log) : m_random(random), m_log(log) {}
    Answer show(const Box& box) override;
    long shown = 0;

private:
    SoakRandom& m_random;
    SoakLog& m_log;
};

// File and input dialogs answered at random: cancelled, a file of the soak's
// folder (documents, junk, a name not there), or a text.
class RandomDialogs : public quantor::Dialogs {
public:
    RandomDialogs(SoakRandom& random, SoakLog& log, const QDir& folder)
        : m_random(random), m_log(log), m_folder(folder) {}
    QString openFile(QWidget*, const QString& title, const QString&, const QString&) override;
    QString saveFile(QWidget*, const QString& title, const QString&, const QString&,
                     const QString& suffix) override;
    QString saveFileWithOption(QWidget* parent, const QString& title, const QString& folder,
                               const QString& filter, const QString& suffix, const QString& optionText,
                               bool& checked) override;
    bool inputLine(QWidget*, const QString& caption, const QString&, QString& text) override;

private:
    QString anyFile();
    SoakRandom& m_random;
    SoakLog& m_log;
    QDir m_folder;
};

// Answers every modal window and pop-up menu that opens, at random: fills
// its boxes, clicks its buttons, accepts or cancels it; a window still open
// after a few answers is cancelled, then closed. The toolkit's print and
// page dialogs are always cancelled: nothing reaches a printer. Each answer
// runs from the event loop, after the check that chose it, so that a
// window it opens is answered in turn.
class ModalAnswerer : public QObject {
    Q_OBJECT
public:
    ModalAnswerer(SoakRandom& random, SoakLog& log, const QDir& folder, QObject* parent = nullptr);
    long answered = 0;

private:
    void check();
    void answerPopup(QWidget* popup);
    void answerModal(QWidget* modal);
    // Runs `effect` from the event loop while `target` lives.
    void later(QWidget* target, std::function<void()> effect);

    SoakRandom& m_random;
    SoakLog& m_log;
    QDir m_folder;
    QTimer* m_timer;
    bool m_pending = false;
};

// Puts a random text, number or choice into one of the input widgets
// inside `window`, or clicks one of its enabled buttons; false when it
// holds neither. Shared by the modal answers and the tool windows.
bool touchRandomControl(QWidget* window, SoakRandom& random, SoakLog& log);
