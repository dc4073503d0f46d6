#pragma once

#include <QString>

namespace quantor {

// Where the sheet stream reader sends the messages it shows while reading
// ("读取记录失败. 文件无效", "0x.. 记录无效"). The desktop program shows each
// in a message box; the command line prints it. Reading goes on or stops as
// the reader decides; the sink only tells the user.
class ReadMessageSink {
public:
    virtual ~ReadMessageSink() = default;
    virtual void message(const QString& text) = 0;
};

} // namespace quantor
