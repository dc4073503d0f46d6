/*
 * Drives the program's main window as a random user would, one action per turn of the event loop,
 * until a step count or a deadline is reached. It then saves every open document and checks that
 * it reads back byte for byte. start() must run first: it builds the main window with
 * RandomMessages and RandomDialogs answering its questions, opens the sample documents and
 * schedules step(). A step acts only while no modal window or pop-up is up, since those are left
 * to the ModalAnswerer. finish() adds any load-back problems to the failure text, destroys the
 * main window and then emits finished.
 */
#include "tests/soak/soakdriver.h"

#include "engine/document/document.h"
#include "engine/fileformat/documentfile.h"
#include "engine/sheet/sheet.h"
#include "gui/app/mainwindow.h"
#include "gui/app/shellcommands.h"
#include "gui/document/documentwindow.h"
#include "gui/sheetgrid/sheetgrid.h"
#include "tests/soak/randomtexts.h"
#include "tests/soak/soakanswers.h"
#include "tests/soak/soaklog.h"
#include "tests/soak/soakrandom.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using quantor::Cmd;
using quantor::DocumentWindow;

// Lists the commands the driver never picks, each with its reason; the constructor filters the
// command table against this list.
const QList<ExcludedCommand>& excludedCommands() {
    static const QList<ExcludedCommand> list = {
        {Cmd::Exit, "quits the program"},
        {Cmd::Print, "prints on a real printer when the machine has one"},
        {Cmd::Help, "opens the manual in the desktop's viewer"},
        // QQ咨询, 软件主页 and 在线升级 run: their addresses go to a stand-in
        // that records them and, at random, says that no browser opened.
    };
    return list;
}

namespace {

QString captionOf(Cmd id) { return quantor::commandInfo(id).caption; }

// Returns the text after the caption's last slash. A caption with no slash comes back whole,
// because lastIndexOf gives -1 and mid then starts at 0.
QString fileName(const DocumentWindow* w) {
    const QString c = w->caption();
    return c.mid(c.lastIndexOf(u'/') + 1);
}

// Types `text` as a keyboard would: each character to the widget with the
// focus in `start`'s window (the cell editor once typing opened it).
void typeText(QWidget* start, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The focus is checked again for every character, because the first key typed into a grid
        // can open the cell editor, which then takes the focus. Focus in another window falls back
        // to start.
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != start->window())
            target = start;
        const QChar c = text[i];
        if (c == u'\t' || c == u'\n') {
            QTest::keyClick(target, c == u'\t' ? Qt::Key_Tab : Qt::Key_Return);
        } else if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            // Printable ASCII is sent as a real key click, so shortcuts and the grid's key
            // handling see it.
            QTest::keyClick(target, char(c.unicode()));
        } else if (c.unicode() >= 0x20) {
            // Past ASCII as an input method gives it: text without a key.
            const bool pair = c.isHighSurrogate() && i + 1 < text.size();
            const QString typed = text.mid(i, pair ? 2 : 1);
            i += pair ? 1 : 0;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, typed);
            // The release goes to whatever has the focus after the press, because the press may
            // have moved it.
            if (QWidget* now = QApplication::focusWidget())
                QApplication::sendEvent(now, &release);
        }
    }
}

} // namespace

SoakDriver::SoakDriver(SoakRandom& random, SoakLog& log, const QDir& folder, long steps,
                       QDeadlineTimer deadline)
    : m_random(random), m_log(log), m_folder(folder), m_steps(steps), m_deadline(deadline),
      m_messages(std::make_unique<RandomMessages>(random, log)),
      m_dialogs(std::make_unique<RandomDialogs>(random, log, folder)) {
    // Only available commands that are not excluded can be picked, and their shortcuts join the
    // keys pressKey chooses from.
    for (const quantor::CommandInfo& c : quantor::commandTable()) {
        const bool excluded = std::any_of(excludedCommands().begin(), excludedCommands().end(),
                                          [&c](const ExcludedCommand& e) { return e.id == c.id; });
        if (excluded || !c.available())
            continue;
        m_commands.append(c.id);
        if (!c.key.isEmpty())
            m_keys.append(c.key);
    }
    // Keys of the sheet and its editor besides the commands'; no Alt keys,
    // which open the menu bar (and 退出 with it).
    for (const QKeySequence& k :
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Delete),
          QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_Tab),
          QKeySequence(Qt::Key_Up), QKeySequence(Qt::Key_Down), QKeySequence(Qt::Key_Left),
          QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_PageUp),
          QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_End),
          QKeySequence(Qt::SHIFT | Qt::Key_Down), QKeySequence(Qt::SHIFT | Qt::Key_Right),
          QKeySequence(Qt::Key_CapsLock), QKeySequence(Qt::Key_NumLock), QKeySequence(Qt::Key_F3),
          QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_F11), QKeySequence(Qt::Key_F12),
          QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::Key_1), QKeySequence(Qt::Key_Asterisk),
          QKeySequence(Qt::Key_ParenLeft), QKeySequence(Qt::Key_BracketLeft)})
        m_keys.append(k);
}

SoakDriver::~SoakDriver() = default;

SoakFigures SoakDriver::figures() const {
    SoakFigures f = m_figures;
    // The counts of boxes shown and modal answers live on their own objects and are copied in on
    // each call. Answers read 0 before start.
    f.boxes = m_messages->shown;
    f.answers = m_answerer ? m_answerer->answered : 0;
    return f;
}

// Returns null before start, after finish, and whenever no document window is active.
DocumentWindow* SoakDriver::active() const { return m_main ? m_main->activeDocumentWindow() : nullptr; }

void SoakDriver::start() {
    quantor::MainWindowSetup setup;
    setup.settings.versionPage.clear(); // no update check over the network
    setup.settings.checkForUpdates = false;
    setup.settings.autoSave = false;
    setup.settings.documentFolder = m_folder.path();
    setup.messages = m_messages.get();
    setup.dialogs = m_dialogs.get();
    setup.busyDisplay = false;
    m_main = std::make_unique<quantor::MainWindow>(setup);
    // The program's URL opener is replaced: each call is logged, and at even odds the failed
    // callback is invoked.
    m_main->shell().openUrl = [this](const QUrl& url, std::function<void()> failed) {
        const bool fail = m_random.chance(50);
        m_log.add(u"  address "_s + url.toString() + (fail ? u" (no browser)"_s : QString()));
        if (fail)
            failed();
    };
    m_clock.start();
    // The answerer is parented to the driver and starts its timer now, before the documents open,
    // so a modal window they raise inside an event loop is answered.
    m_answerer = new ModalAnswerer(m_random, m_log, m_folder, this);
    m_main->show();
    m_main->activateWindow();
    m_log.add(u"open the documents"_s);
    for (const QString& name : {u"示例甲.AZD"_s, u"示例乙.AZD"_s})
        m_main->openDocument(m_folder.filePath(name));
    m_main->newDocument();
    // The three starting windows are counted as opened.
    countDocuments();
    // The first step runs from the event loop, after start has returned.
    QTimer::singleShot(0, this, &SoakDriver::step);
}

void SoakDriver::step() {
    // A step counts only when it acts, so m_steps limits actions, not turns spent waiting on modal
    // windows.
    if (m_figures.actions >= m_steps || m_deadline.hasExpired()) {
        finish();
        return;
    }
    // While a modal window is up the answerer has the turn, as a user has
    // no other.
    if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
        ++m_figures.actions;
        m_log.step = m_figures.actions;
        ++progress;
        act();
        countDocuments();
        showProgress();
        // An action that closed the main window ends the run as a failure, instead of acting on a
        // hidden window.
        if (!m_main->isVisible()) {
            m_failure = u"the main window closed"_s;
            finish();
            return;
        }
    }
    // Every turn reschedules itself, so pending events, timers and the answerer all run between
    // actions.
    QTimer::singleShot(0, this, &SoakDriver::step);
}

void SoakDriver::act() {
    // The bands of below(100) are: 6 for balancing documents, 26 for a command, 14 for a key, 24
    // for a cell edit and 8 for a selection. Then 6 for the context menu, 5 for a format toolbar,
    // 5 for switching windows and 6 for a tool window.
    const int n = m_random.below(100);
    if (n < 6)
        balanceDocuments();
    else if (n < 32)
        runCommand();
    else if (n < 46)
        pressKey();
    else if (n < 70)
        editCell();
    else if (n < 78)
        select();
    else if (n < 84)
        contextMenu();
    else if (n < 89)
        formatBar();
    else if (n < 94)
        switchWindow();
    else
        toolWindow();
}

// A line a minute, so that a long run shows it is alive.
void SoakDriver::showProgress() {
    // Counts whole minutes since start, so 125000 ms gives 2. Nothing prints until that count
    // rises past the last value shown.
    const int minutes = int(m_clock.elapsed() / 60000);
    if (minutes <= m_minutesShown)
        return;
    m_minutesShown = minutes;
    std::printf("soak: %d min, %ld actions, %lld documents open, %ld opened, %ld closed\n", minutes,
                m_figures.actions, static_cast<long long>(m_main->documentWindows().size()),
                m_figures.documentsOpened, m_figures.documentsClosed);
    std::fflush(stdout);
}

void SoakDriver::countDocuments() {
    const QList<DocumentWindow*> now = m_main->documentWindows();
    QList<QPointer<DocumentWindow>> kept;
    for (const QPointer<DocumentWindow>& w : m_known) {
        // A QPointer reads null once its window is deleted, so a deleted window and one no longer
        // listed both count as closed.
        if (w && now.contains(w.data()))
            kept.append(w);
        else
            ++m_figures.documentsClosed;
    }
    for (DocumentWindow* w : now)
        if (!kept.contains(w)) {
            kept.append(w);
            ++m_figures.documentsOpened;
        }
    m_known = kept;
}

// Keeps about three documents open: opens one when fewer are, closes one
// when more are.
void SoakDriver::balanceDocuments() {
    const qsizetype open = m_main->documentWindows().size();
    Cmd id = Cmd::Close;
    // Below three documents, one is always opened or created; at three or four, only at
    // chance(30); otherwise Close is triggered. Open is favoured over New at chance(60).
    if (open < 3 || (open < 5 && m_random.chance(30)))
        id = m_random.chance(60) ? Cmd::Open : Cmd::New;
    m_log.add(u"documents: "_s + captionOf(id));
    m_main->action(id)->trigger();
}

void SoakDriver::runCommand() {
    const Cmd id = m_random.pick(m_commands);
    QAction* a = m_main->action(id);
    // A disabled action is logged as such, and QAction::trigger then does nothing.
    m_log.add(u"command "_s + captionOf(id) + (a->isEnabled() ? QString() : u" (disabled)"_s));
    // The menu entry, the toolbar button and the context-menu entry all
    // trigger this action.
    a->trigger();
}

void SoakDriver::pressKey() {
    const QKeySequence key = m_random.pick(m_keys);
    QWidget* target = QApplication::focusWidget();
    const QList<QWidget*> tools = toolWindows();
    if (!tools.isEmpty() && m_random.chance(25)) {
        // A key typed into a tool window must stay there.
        QWidget* tool = m_random.pick(tools);
        const QList<QWidget*> inside = tool->findChildren<QWidget*>();
        // Any descendant of the tool window can take the key, and a tool with none takes it
        // itself.
        target = inside.isEmpty() ? tool : m_random.pick(inside);
    } else if (!target || m_random.chance(30)) {
        DocumentWindow* w = active();
        // With no focus, or at random, the key goes to the active grid, or to the main window when
        // no document is open.
        target = w ? static_cast<QWidget*>(w->activeGrid()) : m_main.get();
    }
    m_log.add(u"key "_s + key.toString() + u" on "_s + QString::fromLatin1(target->metaObject()->className()));
    // Only the first combination of the sequence is sent; each key added in the constructor has
    // just one.
    const QKeyCombination k = key[0];
    QTest::keyClick(target, k.key(), k.keyboardModifiers());
}

void SoakDriver::editCell() {
    DocumentWindow* w = active();
    if (!w)
        return;
    quantor::SheetGrid* grid = w->activeGrid();
    const quantor::Sheet& sheet = w->activeSheet();
    // A sheet with only fixed rows or columns has no cell to edit.
    if (sheet.rowCount() <= sheet.fixedRows() || sheet.columnCount() <= sheet.fixedColumns())
        return;
    const int col = m_random.between(sheet.fixedColumns(), sheet.columnCount() - 1);
    // The row is drawn no further than 60 rows below the first row that is not fixed, and is
    // capped at the last row.
    const int row = m_random.between(sheet.fixedRows(), std::min(sheet.rowCount() - 1, sheet.fixedRows() + 60));
    const QString text = randomCellText(m_random);
    // how indexes ways, which names each way in the log: 0 Enter, 1 commit, 2 left open, 3 Esc, 4
    // typed, 5 pasted and 6 pasted rows.
    const int how = m_random.below(7);
    static const char16_t* const ways[] = {u"Enter", u"commit", u"left open", u"Esc", u"typed", u"pasted", u"pasted rows"};
    // The log keeps the first 80 characters, plus the full length when the text is longer.
    m_log.add(u"cell "_s + QString::number(col) + u","_s + QString::number(row) + u" "_s + QString::fromUtf16(ways[how]) +
              u": "_s + text.left(80) + (text.size() > 80 ? u"…(%1)"_s.arg(text.size()) : QString()));
    grid->setCurrentCell(col, row);
    // Pasting goes through the clipboard and the Paste command, as a user's paste would.
    if (how == 5 || how == 6) {
        QString clip = text;
        if (how == 6) // tab-separated rows as another program copies them
            clip = text + u'\t' + randomCellText(m_random) + u'\n' + randomCellText(m_random);
        QApplication::clipboard()->setText(clip);
        m_main->action(Cmd::Paste)->trigger();
        return;
    }
    if (how == 4) {
        grid->setFocus();
        // Typing is cut to 30 characters, because each one is sent as its own key event.
        typeText(grid, text.left(30));
        if (QWidget* f = QApplication::focusWidget())
            QTest::keyClick(f, Qt::Key_Return);
        return;
    }
    // When the editor does not open, no text is set.
    if (!grid->openEditor())
        return;
    grid->setEditorText(text);
    // Way 2 sets the editor text and leaves the editor open for the next action to meet.
    if (how == 0) {
        QWidget* box = grid->editor() ? grid->editor()->focusProxy() : nullptr;
        // Enter and Esc go to the editor's focus proxy, the box that takes the keys, or to the
        // grid when there is none.
        QTest::keyClick(box ? box : grid, Qt::Key_Return);
    } else if (how == 1) {
        grid->commitEditor();
    } else if (how == 3) {
        QWidget* box = grid->editor() ? grid->editor()->focusProxy() : nullptr;
        QTest::keyClick(box ? box : grid, Qt::Key_Escape);
    }
}

void SoakDriver::select() {
    DocumentWindow* w = active();
    if (!w)
        return;
    quantor::SheetGrid* grid = w->activeGrid();
    const quantor::Sheet& sheet = w->activeSheet();
    const int rows = sheet.rowCount();
    if (rows <= sheet.fixedRows() || sheet.columnCount() <= sheet.fixedColumns())
        return;
    const int top = m_random.between(sheet.fixedRows(), rows - 1);
    const int how = m_random.below(4);
    if (how == 0) {
        const int col = m_random.between(sheet.fixedColumns(), sheet.columnCount() - 1);
        m_log.add(u"select cell %1,%2"_s.arg(col).arg(top));
        grid->setCurrentCell(col, top);
    } else if (how == 1) {
        // The bottom row is top plus below(20), capped at the last row.
        const int bottom = std::min(rows - 1, top + m_random.below(20));
        m_log.add(u"select rows %1-%2"_s.arg(top).arg(bottom));
        grid->selectRows(top, bottom);
    } else if (how == 2) {
        m_log.add(u"select all"_s);
        grid->selectAll();
    } else {
        m_log.add(u"scroll to row %1"_s.arg(top));
        grid->scrollToRow(top);
    }
}

void SoakDriver::contextMenu() {
    DocumentWindow* w = active();
    if (!w)
        return;
    quantor::SheetGrid* grid = w->activeGrid();
    const quantor::Sheet& sheet = w->activeSheet();
    const int col = sheet.currentColumn(), row = sheet.currentRow();
    // The cell is scrolled into view first so that its rectangle lies on the viewport. An empty
    // rectangle falls back to a point near the top left.
    grid->ensureVisible(col, row);
    const QRect r = grid->cellRect(col, row);
    const QPoint pos = r.isEmpty() ? QPoint(5, 5) : r.center();
    m_log.add(u"context menu at %1,%2"_s.arg(col).arg(row));
    // The event goes to the viewport, with its global position mapped from it. Any menu it opens
    // becomes the active pop-up that the ModalAnswerer handles.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, grid->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(grid->viewport(), &event);
}

void SoakDriver::formatBar() {
    // The 格式 and 符号 toolbars; the 常用 one holds the table's commands.
    QToolBar* bar = m_main->toolbar(m_random.chance(70) ? 1 : 2);
    if (!bar)
        return;
    QList<QAction*> actions;
    for (QAction* a : bar->actions())
        if (!a->isSeparator())
            actions.append(a);
    if (actions.isEmpty())
        return;
    QAction* a = m_random.pick(actions);
    // A combo box in a toolbar sits in a QWidgetAction, where triggering the action picks no item.
    // So an item is chosen and textActivated is emitted by hand.
    if (auto* wa = qobject_cast<QWidgetAction*>(a)) {
        auto* combo = qobject_cast<QComboBox*>(wa->defaultWidget());
        if (!combo || !combo->isEnabled() || combo->count() == 0)
            return;
        const int i = m_random.below(combo->count());
        m_log.add(u"toolbar "_s + bar->windowTitle() + u" choose "_s + combo->itemText(i));
        combo->setCurrentIndex(i);
        emit combo->textActivated(combo->itemText(i));
        return;
    }
    m_log.add(u"toolbar "_s + bar->windowTitle() + u" "_s + a->text() + (a->isEnabled() ? QString() : u" (disabled)"_s));
    a->trigger();
}

void SoakDriver::switchWindow() {
    const QList<DocumentWindow*> docs = m_main->documentWindows();
    if (docs.isEmpty())
        return;
    DocumentWindow* w = m_random.pick(docs);
    if (m_random.chance(50)) {
        m_log.add(u"activate "_s + fileName(w));
        // Finds the document's sub-window and makes it active, as clicking its title would.
        if (auto* area = m_main->findChild<QMdiArea*>())
            for (QMdiSubWindow* sub : area->subWindowList())
                if (sub->widget() == w)
                    area->setActiveSubWindow(sub);
    } else if (DocumentWindow* a = active()) {
        // Otherwise the active document switches to its detail or summary page at even odds.
        const quantor::Page page = m_random.chance(50) ? quantor::Page::Detail : quantor::Page::Summary;
        m_log.add(u"page "_s + (page == quantor::Page::Detail ? u"明细"_s : u"汇总"_s) + u" of "_s + fileName(a));
        a->setCurrentPage(page);
    }
}

QList<QWidget*> SoakDriver::toolWindows() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        // Modal windows are left to the answerer and menus are pop-ups, so only plain windows,
        // dialogs and tool windows count.
        if (w != m_main.get() && w->isVisible() && !w->isModal() && !qobject_cast<QMenu*>(w) &&
            (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
            out.append(w);
    }
    // The toolkit lists its windows in no fixed order; a replay needs one:
    // the order they were first seen in, by title among new ones.
    std::stable_sort(out.begin(), out.end(), [](const QWidget* a, const QWidget* b) {
        return a->windowTitle() < b->windowTitle();
    });
    // soakOrder is a dynamic property on each window. A window seen for the first time gets the
    // next number, and because of the title sort before it, new windows are numbered in title
    // order.
    for (QWidget* w : out)
        if (!w->property("soakOrder").isValid())
            w->setProperty("soakOrder", ++m_windowsSeen);
    std::stable_sort(out.begin(), out.end(), [](const QWidget* a, const QWidget* b) {
        // The second stable sort puts the windows in first-seen order, which stays fixed for as
        // long as they live.
        return a->property("soakOrder").toLongLong() < b->property("soakOrder").toLongLong();
    });
    return out;
}

void SoakDriver::toolWindow() {
    const QList<QWidget*> tools = toolWindows();
    if (tools.isEmpty()) {
        runCommand(); // most of them open from the command table
        return;
    }
    QWidget* tool = m_random.pick(tools);
    // At chance(20), the tool window is closed instead of touched.
    if (m_random.chance(20)) {
        m_log.add(u"close tool window "_s + tool->windowTitle());
        tool->close();
        return;
    }
    m_log.add(u"tool window "_s + tool->windowTitle());
    touchRandomControl(tool, m_random, m_log);
}

// Saves w under a numbered name in the folder and checks three things: the file equals the
// document's serialised bytes, it loads, and the loaded copy serialises to the same bytes. Returns
// an empty string when all hold, or a message naming the document.
QString SoakDriver::saveAndLoadBack(DocumentWindow* w, int index) {
    const QString path = m_folder.filePath(u"回读%1.AZD"_s.arg(index));
    const QString name = fileName(w);
    const quantor::SaveResult saved = w->save(path);
    if (!saved.ok())
        return name + u": not saved: "_s + saved.message;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return name + u": saved file not readable"_s;
    const QByteArray bytes = f.readAll();
    // The file is compared with toBytes of the document in memory, so a save that writes anything
    // else shows up here.
    if (quantor::DocumentFile::toBytes(w->document()) != bytes)
        return name + u": the saved file differs from the document in memory"_s;
    // The file keeps no sheet font: a window loads into sheets that have
    // the font of its settings already, and so does this.
    quantor::Document back;
    back.detail.setFont(w->document().detail.font());
    back.summary.setFont(w->document().summary.font());
    const quantor::LoadResult loaded = quantor::DocumentFile::load(back, path);
    if (!loaded.ok())
        return name + u": does not load back (code %1) %2"_s.arg(int(loaded.code)).arg(loaded.openError);
    const QByteArray again = quantor::DocumentFile::toBytes(back);
    if (again != bytes) {
        // Kept beside the file for a look at the difference (--keep).
        if (QFile out(path + u".again"_s); out.open(QIODevice::WriteOnly))
            out.write(again);
        // Finds the index of the first differing byte: for saved ABCD and reloaded ABXD it is 2.
        // When one array is a prefix of the other, it is the shorter length.
        qsizetype at = 0;
        while (at < std::min(again.size(), bytes.size()) && again[at] == bytes[at])
            ++at;
        return name + u": loaded back it saves differently from byte %1 (%2 and %3 bytes)"_s.arg(at)
                          .arg(bytes.size()).arg(again.size());
    }
    return QString();
}

void SoakDriver::finish() {
    m_log.add(u"save and load back every open document"_s);
    QStringList problems;
    int index = 0;
    // index numbers the files 回读0.AZD, 回读1.AZD and so on, so each document gets its own file.
    for (DocumentWindow* w : m_main->documentWindows()) {
        const QString p = saveAndLoadBack(w, index++);
        if (!p.isEmpty())
            problems.append(p);
    }
    if (!problems.isEmpty())
        m_failure += (m_failure.isEmpty() ? QString() : u"; "_s) + problems.join(u"; "_s);
    // A last count brings the opened and closed figures up to date before the windows go.
    countDocuments();
    for (DocumentWindow* w : m_main->documentWindows())
        w->setCloseWithoutAsking(true);
    // Destroying the main window takes its document windows with it, and finished is emitted only
    // afterwards.
    m_main.reset();
    emit finished();
}
