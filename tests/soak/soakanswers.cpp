/*
 * Answers everything the program under soak asks of a user, at random, and logs each answer.
 * RandomMessages and RandomDialogs implement the program's message and dialog interfaces and
 * return their answer at once. ModalAnswerer polls on a zero-interval timer for an active pop-up
 * or modal window and schedules one answer at a time through later(). The answer therefore runs
 * from the event loop after the check that chose it, and any window it opens is seen on a
 * following check. touchRandomControl, shared with the tool windows, picks one enabled, visible
 * input control of a window and changes or clicks it.
 */
#include "tests/soak/soakanswers.h"

#include "tests/soak/randomtexts.h"
#include "tests/soak/soaklog.h"
#include "tests/soak/soakrandom.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns the window's class name, followed by its title in 「」 when it has one.
QString nameOf(const QWidget* w) {
    const QString title = w->windowTitle();
    return QString::fromLatin1(w->metaObject()->className()) +
           (title.isEmpty() ? QString() : u" 「"_s + title + u"」"_s);
}

// findChildren searches all descendants, so controls in nested layouts count too. Only the ones
// visible within the window and enabled are returned.
template <class W> QList<W*> shownChildren(QWidget* window) {
    QList<W*> out;
    for (W* w : window->findChildren<W*>())
        if (w->isVisibleTo(window) && w->isEnabled())
            out.append(w);
    return out;
}

} // namespace

quantor::Messages::Answer RandomMessages::show(const Box& box) {
    ++shown;
    // A box with any other set of buttons is answered Ok.
    Answer a = Ok;
    if (box.buttons == YesNo)
        a = m_random.chance(50) ? Yes : No;
    else if (box.buttons == YesNoCancel)
        a = Answer(Yes + m_random.below(3));
    static const char* const names[] = {"确定", "是", "否", "取消"};
    // names is indexed by the answer's value, so its order must match the order of the Answer
    // values.
    m_log.add(u"  box 「"_s + box.text.simplified() + u"」 -> "_s + QString::fromUtf8(names[a]));
    return a;
}

QString RandomDialogs::anyFile() {
    const QStringList files = m_folder.entryList(QDir::Files, QDir::Name);
    // An empty folder, or a small chance, yields a name that is not there, so the caller also
    // meets a file that cannot be found.
    if (files.isEmpty() || m_random.chance(10))
        return m_folder.filePath(u"不存在的文件.AZD"_s);
    return m_folder.filePath(m_random.pick(files));
}

QString RandomDialogs::openFile(QWidget*, const QString& title, const QString&, const QString&) {
    // An empty string is the cancelled answer, which the caller reads as no file chosen.
    const QString f = m_random.chance(20) ? QString() : anyFile();
    m_log.add(u"  open dialog 「"_s + title + u"」 -> "_s + (f.isEmpty() ? u"取消"_s : QDir(m_folder).relativeFilePath(f)));
    return f;
}

QString RandomDialogs::saveFile(QWidget*, const QString& title, const QString&, const QString&,
                                const QString& suffix) {
    QString f;
    const int kind = m_random.below(100);
    // Most answers are a new name among six, such as 保存3 with the given suffix. The next band
    // picks an existing file, and the rest leave f empty as a cancel.
    if (kind < 60)
        f = m_folder.filePath(u"保存%1.%2"_s.arg(m_random.below(6)).arg(suffix));
    else if (kind < 80)
        f = anyFile(); // over a file already there, maybe an open document
    m_log.add(u"  save dialog 「"_s + title + u"」 -> "_s + (f.isEmpty() ? u"取消"_s : QDir(m_folder).relativeFilePath(f)));
    return f;
}

QString RandomDialogs::saveFileWithOption(QWidget* parent, const QString& title, const QString& folder,
                                          const QString& filter, const QString& suffix,
                                          const QString& optionText, bool& checked) {
    const QString f = saveFile(parent, title, folder, filter, suffix);
    // The option is flipped only when a file was chosen, at even odds.
    if (!f.isEmpty() && m_random.chance(50)) {
        checked = !checked;
        m_log.add(u"  「"_s + optionText + (checked ? u"」 checked"_s : u"」 unchecked"_s));
    }
    return f;
}

bool RandomDialogs::inputLine(QWidget*, const QString& caption, const QString&, QString& text) {
    // A cancelled input leaves text untouched and returns false.
    if (m_random.chance(20)) {
        m_log.add(u"  input 「"_s + caption + u"」 -> 取消"_s);
        return false;
    }
    text = randomBoxText(m_random);
    m_log.add(u"  input 「"_s + caption + u"」 -> "_s + text);
    return true;
}

bool touchRandomControl(QWidget* window, SoakRandom& r, SoakLog& log) {
    QList<QWidget*> controls;
    for (QWidget* w : shownChildren<QWidget>(window)) {
        auto* line = qobject_cast<QLineEdit*>(w);
        // Read-only line edits are left out here, while read-only text edits are collected and
        // then skipped by their branch below.
        if ((line && !line->isReadOnly()) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w))
            controls.append(w);
    }
    // Returns false only when the window has no such control. A picked control returns true even
    // when its branch changes nothing, as with an empty combo box or a spin box that is neither a
    // QSpinBox nor a QDoubleSpinBox.
    if (controls.isEmpty())
        return false;
    QWidget* w = r.pick(controls);
    const QString where = nameOf(window) + u" "_s + QString::fromLatin1(w->metaObject()->className());
    // Buttons are tested first, so a checkable button is clicked rather than set.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        log.add(u"  click "_s + where + u" "_s + b->text());
        b->click();
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const QString text = randomBoxText(r);
        log.add(u"  type in "_s + where + u": "_s + text);
        line->setText(text);
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        // The value is either an end of the range or at most 1000 above the minimum, so wide
        // ranges still get small values.
        const int v = r.chance(30) ? (r.chance(50) ? spin->minimum() : spin->maximum())
                                   : r.between(spin->minimum(), std::min(spin->maximum(), spin->minimum() + 1000));
        log.add(u"  spin "_s + where + u" = "_s + QString::number(v));
        spin->setValue(v);
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w)) {
        const double v = r.chance(30) ? (r.chance(50) ? dspin->minimum() : dspin->maximum())
                                      : dspin->minimum() + r.below(100000) / 100.0;
        log.add(u"  spin "_s + where + u" = "_s + QString::number(v));
        dspin->setValue(v);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable() && r.chance(30)) {
            const QString text = randomBoxText(r);
            log.add(u"  type in "_s + where + u": "_s + text);
            // setEditText and setCurrentIndex do not emit the signals of a user's choice. So
            // activated and textActivated are emitted by hand to reach the handlers a real choice
            // would reach.
            combo->setEditText(text);
            emit combo->textActivated(text);
        } else if (combo->count() > 0) {
            const int i = r.below(combo->count());
            log.add(u"  choose "_s + where + u" #"_s + QString::number(i) + u" "_s + combo->itemText(i));
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            emit combo->textActivated(combo->itemText(i));
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        if (!plain->isReadOnly()) {
            const QString text = randomCellText(r);
            log.add(u"  type in "_s + where + u": "_s + text);
            plain->setPlainText(text);
        }
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        if (!rich->isReadOnly()) {
            const QString text = randomCellText(r);
            log.add(u"  type in "_s + where + u": "_s + text);
            rich->setPlainText(text);
        }
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        QAbstractItemModel* m = view->model();
        if (m && m->rowCount(view->rootIndex()) > 0) {
            const QModelIndex i = m->index(r.below(m->rowCount(view->rootIndex())),
                                           r.below(std::max(1, m->columnCount(view->rootIndex()))),
                                           view->rootIndex());
            const bool twice = r.chance(40);
            log.add(u"  "_s + (twice ? u"double-click "_s : u"pick "_s) + where + u" row "_s +
                    QString::number(i.row()));
            view->setCurrentIndex(i);
            if (twice) {
                // A double-click handler may delete the view or change the model. So the view is
                // watched by a QPointer and the index is kept persistent, and activated follows
                // only if both survived and the view is still shown.
                QPointer<QAbstractItemView> v(view);
                const QPersistentModelIndex p(i);
                emit view->doubleClicked(p);
                if (v && p.isValid() && v->isVisible())
                    emit v->activated(p);
            }
        }
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        if (tabs->count() > 0) {
            const int i = r.below(tabs->count());
            log.add(u"  tab "_s + where + u" #"_s + QString::number(i));
            tabs->setCurrentIndex(i);
        }
    }
    return true;
}

ModalAnswerer::ModalAnswerer(SoakRandom& random, SoakLog& log, const QDir& folder, QObject* parent)
    : QObject(parent), m_random(random), m_log(log), m_folder(folder), m_timer(new QTimer(this)) {
    // A zero interval fires on every pass of the event loop, including the nested loops that modal
    // dialogs and menus run, so check sees each window as it opens.
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &ModalAnswerer::check);
    m_timer->start();
}

void ModalAnswerer::later(QWidget* target, std::function<void()> effect) {
    // While one answer waits to run, check does nothing, so two answers are never queued at once.
    m_pending = true;
    QPointer<QWidget> t(target);
    QTimer::singleShot(0, this, [this, t, effect] {
        m_pending = false;
        // The effect is skipped when its target was deleted or hidden before the event loop
        // reached it. m_pending is cleared either way.
        if (t && t->isVisible())
            effect();
    });
}

void ModalAnswerer::check() {
    if (m_pending)
        return;
    // A pop-up is handled before a modal window, because a menu opened over a dialog is the one
    // taking input.
    if (QWidget* popup = QApplication::activePopupWidget())
        answerPopup(popup);
    else if (QWidget* modal = QApplication::activeModalWidget())
        answerModal(modal);
}

void ModalAnswerer::answerPopup(QWidget* popup) {
    ++answered;
    // The answer count is stored on the widget itself as a dynamic property, so every new window
    // starts again at zero.
    const int touches = popup->property("soakTouches").toInt();
    popup->setProperty("soakTouches", touches + 1);
    // From the eighth answer on, the pop-up is closed at once instead of through later.
    if (touches > 6) {
        m_log.add(u"  close pop-up "_s + nameOf(popup));
        popup->close();
        return;
    }
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        // Picks between zero and the number of entries Down presses; Enter then triggers whichever
        // entry is active, while Esc dismisses the menu.
        const int downs = m_random.below(int(menu->actions().size()) + 1);
        const bool choose = m_random.chance(75);
        m_log.add(u"  menu: "_s + QString::number(downs) + u" down, "_s + (choose ? u"Enter"_s : u"Esc"_s));
        later(menu, [this, menu, downs, choose] {
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            // activeAction is read after the Down keys and just before Enter, so the log names the
            // entry that Enter triggers.
            if (choose && menu->activeAction())
                m_log.add(u"  menu entry "_s + menu->activeAction()->text());
            QTest::keyClick(menu, choose ? Qt::Key_Return : Qt::Key_Escape);
        });
        return;
    }
    static const QList<Qt::Key> keys = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Down, Qt::Key_Up,
                                        Qt::Key_Tab};
    const Qt::Key key = m_random.pick(keys);
    m_log.add(u"  pop-up "_s + nameOf(popup) + u" key "_s + QKeySequence(key).toString());
    later(popup, [popup, key] { QTest::keyClick(popup, key); });
}

void ModalAnswerer::answerModal(QWidget* modal) {
    ++answered;
    const int touches = modal->property("soakTouches").toInt();
    modal->setProperty("soakTouches", touches + 1);
    auto* dialog = qobject_cast<QDialog*>(modal);
    const QString name = nameOf(modal);
    // A window that keeps coming back is answered more firmly: from the eleventh answer it is
    // closed through later, and from the fifteenth it is hidden at once.
    if (touches >= 14) {
        m_log.add(u"  hide "_s + name);
        modal->hide();
        return;
    }
    if (touches >= 10) {
        m_log.add(u"  close "_s + name);
        later(modal, [modal] { modal->close(); });
        return;
    }
    // A modal window that is not a QDialog has no reject, so it is closed instead.
    if (qobject_cast<QAbstractPrintDialog*>(modal) || qobject_cast<QPageSetupDialog*>(modal) || !dialog) {
        m_log.add(u"  cancel "_s + name);
        later(modal, [modal, dialog] { dialog ? dialog->reject() : void(modal->close()); });
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        const QList<QAbstractButton*> buttons = box->buttons();
        if (!buttons.isEmpty()) {
            // Any of the box's buttons may be picked, not just its default.
            QAbstractButton* b = m_random.pick(buttons);
            m_log.add(u"  "_s + name + u" 「"_s + box->text().simplified() + u"」 -> "_s + b->text());
            later(b, [b] { b->click(); });
            return;
        }
    }
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        if (m_random.chance(40)) {
            m_log.add(u"  cancel "_s + name);
            later(files, [files] { files->reject(); });
            return;
        }
        QString f;
        // A save dialog gets one of four export names in the folder. An open dialog gets an
        // existing file, or a name that is not there when the folder is empty.
        if (files->acceptMode() == QFileDialog::AcceptSave) {
            f = m_folder.filePath(u"导出%1.rtf"_s.arg(m_random.below(4)));
        } else {
            const QStringList all = m_folder.entryList(QDir::Files, QDir::Name);
            f = all.isEmpty() ? m_folder.filePath(u"无.rtf"_s) : m_folder.filePath(m_random.pick(all));
        }
        m_log.add(u"  "_s + name + u" -> "_s + m_folder.relativeFilePath(f));
        later(files, [files, f] {
            files->selectFile(f);
            static_cast<QDialog*>(files)->accept(); // its own accept(), protected there
        });
        return;
    }
    if (auto* colours = qobject_cast<QColorDialog*>(modal)) {
        // A random 24-bit RGB value.
        const QColor c = QColor::fromRgb(quint32(m_random.below(0x1000000)));
        const bool ok = m_random.chance(60);
        m_log.add(u"  "_s + name + u" -> "_s + (ok ? c.name() : u"取消"_s));
        later(colours, [colours, c, ok] {
            colours->setCurrentColor(c);
            ok ? colours->accept() : colours->reject();
        });
        return;
    }
    if (auto* fonts = qobject_cast<QFontDialog*>(modal)) {
        const QStringList families = QFontDatabase::families();
        // The family is picked from the installed ones, or left empty when none are listed; the
        // point size is drawn by between(1, 72).
        const QFont f(families.isEmpty() ? QString() : m_random.pick(families), m_random.between(1, 72));
        const bool ok = m_random.chance(60);
        m_log.add(u"  "_s + name + u" -> "_s + (ok ? f.toString() : u"取消"_s));
        later(fonts, [fonts, f, ok] {
            fonts->setCurrentFont(f);
            ok ? fonts->accept() : fonts->reject();
        });
        return;
    }
    // The remaining dialogs are split by below(100): under 65 change one control, under 80 press
    // Enter, under 92 press Esc, and the rest are rejected.
    const int kind = m_random.below(100);
    if (kind < 65) {
        later(modal, [this, modal] {
            // touchRandomControl logs its own action; a window with no usable control gets Esc
            // instead.
            if (!touchRandomControl(modal, m_random, m_log))
                QTest::keyClick(modal, Qt::Key_Escape);
        });
    } else if (kind < 80) {
        m_log.add(u"  Enter on "_s + name);
        later(modal, [modal] {
            QWidget* target = QApplication::focusWidget();
            // Enter goes to the focused widget when it belongs to this dialog, so a focused button
            // or box receives it; otherwise it goes to the dialog.
            QTest::keyClick(target && target->window() == modal ? target : modal, Qt::Key_Return);
        });
    } else if (kind < 92) {
        m_log.add(u"  Esc on "_s + name);
        later(modal, [modal] { QTest::keyClick(modal, Qt::Key_Escape); });
    } else {
        m_log.add(u"  reject "_s + name);
        // dialog is not null here, because every modal window that is not a QDialog was cancelled
        // above.
        later(dialog, [dialog] { dialog->reject(); });
    }
}
