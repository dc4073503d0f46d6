/*
 * Implements "library search": loads a quota library file, runs the library's name search for the
 * query and prints each hit's code, name, unit and chapter. The output is either tab-separated
 * lines or a JSON array whose objects also say how the name matched. libraryCommand is the entry
 * point and answers any other subcommand with the usage text.
 */
#include "cli/cli.h"
#include "cli/cliargs.h"
#include "cli/commands.h"
#include "cli/json.h"

#include "engine/libraries/quotalibrary.h"

namespace quantor::cli {

namespace {

const char* const SearchUsage = "library search LIBRARY.XML QUERY [--json]";

// Gives the word the JSON output uses for each kind of match; the empty string after the switch is
// reached only for a value outside the enum.
QString matchName(NameMatch m) {
    switch (m) {
    case NameMatch::ExactCode: return QStringLiteral("code");
    case NameMatch::CodePrefix: return QStringLiteral("code-prefix");
    case NameMatch::Initials: return QStringLiteral("initials");
    case NameMatch::FullPinyin: return QStringLiteral("pinyin");
    case NameMatch::NameText: return QStringLiteral("text");
    }
    return {};
}

// Reports a missing file and an unreadable one differently on err, and returns false for either so
// that the caller stops with ExitFailure.
bool loadLibrary(const QString& path, QuotaLibrary& library, QTextStream& err) {
    QString error;
    switch (library.load(path, &error)) {
    case QuotaLibrary::LoadResult::Loaded: return true;
    case QuotaLibrary::LoadResult::Missing: err << "quantor-cli: " << path << ": no such file\n"; return false;
    case QuotaLibrary::LoadResult::NotReadable: err << "quantor-cli: " << error << '\n'; return false;
    }
    return false;
}

int searchCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const Args a = parseArgs(args, {}, {QStringLiteral("--json")});
    if (!a.error.isEmpty() || a.positional.size() != 2)
        return usage(err, SearchUsage, a.error);
    QuotaLibrary library;
    if (!loadLibrary(a.positional[0], library, err))
        return ExitFailure;
    const bool json = a.has(QStringLiteral("--json"));
    if (json)
        out << '[';
    bool first = true;
    // Hits are printed in the order searchHits returns them; each one names its item by an index
    // into items().
    for (const NameHit& hit : library.searchHits(a.positional[1])) {
        const QuotaItem& item = library.items()[size_t(hit.index)];
        const QuotaChapter* chapter = library.chapterOf(item);
        // An item without a chapter prints an empty chapter name instead of failing.
        const QString chapterName = chapter ? chapter->name : QString();
        if (json) {
            // The first object is preceded only by a newline and later ones by a comma and a
            // newline, so the array never has a trailing comma.
            out << (first ? "\n" : ",\n") << "  {\"code\": " << jsonString(item.line.code)
                << ", \"name\": " << jsonString(item.line.name) << ", \"unit\": " << jsonString(item.line.unit)
                << ", \"chapter\": " << jsonString(chapterName) << ", \"match\": \"" << matchName(hit.match)
                << "\"}";
        } else {
            out << item.line.code << '\t' << item.line.name << '\t' << item.line.unit << '\t' << chapterName
                << '\n';
        }
        first = false;
    }
    if (json)
        out << (first ? "]\n" : "\n]\n");
    return ExitOk;
}

} // namespace

int libraryCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const QString sub = args.value(0);
    if (sub == u"search")
        return searchCommand(args.mid(1), out, err);
    return usage(err, SearchUsage, sub.isEmpty() ? QStringLiteral("library needs a command")
                                                 : QStringLiteral("unknown library command '") + sub + u'\'');
}

} // namespace quantor::cli
