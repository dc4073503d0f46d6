/*
 * A Qt translator that answers from the installed qtbase_zh_CN catalog and, when that has no text,
 * from a small built-in table of file-icon-provider words. loadToolkitTranslations() returns it
 * whether or not the catalog loaded; the caller installs it. useChineseLocale() sets the default
 * locale separately.
 */
#include "gui/app/toolkittranslations.h"

#include <QLibraryInfo>
#include <QLocale>

namespace quantor {

namespace {

struct Text {
    const char* context;
    const char* source;
    const char16_t* chinese;
};

// What the file dialog's list calls things that are not files of a type.
constexpr Text Lacking[] = {
    {"QAbstractFileIconProvider", "Folder", u"文件夹"},
    {"QAbstractFileIconProvider", "File Folder", u"文件夹"},
    {"QAbstractFileIconProvider", "Drive", u"驱动器"},
    {"QAbstractFileIconProvider", "File", u"文件"},
    {"QAbstractFileIconProvider", "Shortcut", u"快捷方式"},
    {"QAbstractFileIconProvider", "Alias", u"快捷方式"},
    {"QAbstractFileIconProvider", "Unknown", u"未知"},
};

class ToolkitTranslator : public QTranslator {
public:
    bool loadInstalled() {
        // Looks for the catalog in Qt's translations folder; the result is ignored by the caller.
        return m_installed.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        QString text = m_installed.translate(context, source, disambiguation, n);
        // A text from the installed catalog always wins over the table.
        if (!text.isEmpty())
            return text;
        // Matches on context and source only; disambiguation and n play no part.
        for (const Text& t : Lacking)
            if (qstrcmp(context, t.context) == 0 && qstrcmp(source, t.source) == 0)
                return QString::fromUtf16(t.chinese);
        return {};
    }

    // Reports content even when the installed catalog failed to load, so the table still counts.
    bool isEmpty() const override { return false; }

private:
    QTranslator m_installed;
};

} // namespace

std::unique_ptr<QTranslator> loadToolkitTranslations() {
    auto translator = std::make_unique<ToolkitTranslator>();
    // Without them the toolkit's texts stay English, but for the few of ours.
    translator->loadInstalled();
    return translator;
}

// Affects QLocale objects created after this call.
void useChineseLocale() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

} // namespace quantor
