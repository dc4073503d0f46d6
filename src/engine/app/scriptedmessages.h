#pragma once

#include "engine/app/messages.h"

#include <QList>
#include <QStringList>

#include <deque>

namespace quantor {

// Messages for tests: records every box shown and answers questions from a
// queue. With the queue empty a question is answered as if the box had been
// closed (No, or Cancel), so an unexpected question never says Yes.
class ScriptedMessages : public Messages {
public:
    std::deque<Answer> answers;
    QList<Box> shown;

    Answer show(const Box& box) override {
        shown.push_back(box);
        if (box.buttons == OkButton)
            return Ok;
        if (answers.empty())
            return box.buttons == YesNoCancel ? Cancel : No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }

    QStringList texts() const {
        QStringList t;
        for (const Box& b : shown)
            t.push_back(b.text);
        return t;
    }
};

} // namespace quantor
