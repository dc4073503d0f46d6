#pragma once

#include <QString>

namespace quantor {

// Message boxes and questions, behind one interface so that commands can be
// driven by tests: the desktop program shows real boxes (QtMessages), tests
// answer from a script (ScriptedMessages). Every box is modal; the caption
// is "提示" unless a command names another one.
class Messages {
public:
    enum Icon { Information, Warning, Error };
    enum Buttons { OkButton, YesNo, YesNoCancel };
    // Closing a question box without a button counts as its last button
    // (No, or Cancel).
    enum Answer { Ok, Yes, No, Cancel };

    struct Box {
        QString text;
        QString caption = defaultCaption();
        Icon icon = Information;
        Buttons buttons = OkButton;
        bool operator==(const Box&) const = default;
    };

    static QString defaultCaption() { return QStringLiteral("提示"); }

    virtual ~Messages() = default;
    // Shows the box and waits for the answer.
    virtual Answer show(const Box& box) = 0;

    void information(const QString& text) { show({text, defaultCaption(), Information, OkButton}); }
    void warning(const QString& text) { show({text, defaultCaption(), Warning, OkButton}); }
    void error(const QString& text) { show({text, defaultCaption(), Error, OkButton}); }
    Answer question(const QString& text, Buttons buttons = YesNo, Icon icon = Information) {
        return show({text, defaultCaption(), icon, buttons});
    }
};

} // namespace quantor
