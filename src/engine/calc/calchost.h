#pragma once

#include <QString>

namespace quantor {

// Where the calculation shows how it is getting on: the desktop program
// implements it with the progress bar and the status bar; the command line
// and tests use the silent default. Message boxes are not its business:
// they go through Messages.
class CalcHost {
public:
    virtual ~CalcHost() = default;
    // The text of the state panel of the status bar; shown at once.
    virtual void statusText(const QString& text) { (void)text; }
    virtual void progressStarted(int maximum) { (void)maximum; }
    virtual void progressMoved(int value) { (void)value; }
    virtual void progressFinished() {}
    // What an edit did beyond the cell typed into (units spread to other
    // rows): shown where the user sees it, until the next edit.
    virtual void notice(const QString& text) { (void)text; }
    // An edited formula failed: the formula diagnosis should open for `row`.
    virtual void formulaFailed(int row) { (void)row; }
};

// `host`, or a host that shows nothing when there is none.
inline CalcHost& hostOrSilent(CalcHost* host) {
    static CalcHost silent;
    return host ? *host : silent;
}

} // namespace quantor
