#pragma once

#include <QUrl>

#include <functional>

class QObject;

namespace quantor {

// Opens a web address in the user's browser. Where the desktop's opener
// (xdg-open) is found it runs apart from the program, and `failed` is called
// later, on this thread, if it gives up (no browser installed): the toolkit
// would count the opener's start as success. Without an opener the toolkit
// tries, and `failed` is called at once if it cannot. `context` bounds how
// long the failure is listened for.
void openInBrowser(const QUrl& url, QObject* context, std::function<void()> failed);

// The opener looked for; tests put a stand-in on the PATH.
inline constexpr char16_t BrowserOpener[] = u"xdg-open";

} // namespace quantor
