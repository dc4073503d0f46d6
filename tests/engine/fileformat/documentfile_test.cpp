// The document container: its bytes, the load rules and the save procedure.
#include "tests/engine/fileformat/documentfixture.h"
#include "tests/filebytes.h"
#include "tests/engine/fileformat/sheetstream/streambytes.h"

#include "engine/app/scriptedmessages.h"
#include "engine/document/takeoffgenerator.h"
#include "engine/fileformat/documentfile.h"
#include "engine/fileformat/filemessages.h"
#include "engine/fileformat/sheetstream/sheetstream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace quantor;
using namespace streamtest;
using doctest::u;

namespace {

constexpr qsizetype MagicEnd = 22; // length word and "KelvoXFileAZ V1.83"

// One section of the container. On disk it is a two-byte tag, a little-endian 32-bit length, then
// that many data bytes.
struct Section {
    QByteArray tag, data;
};

// Splits a file written with the current identification into its sections, starting right after
// the header. With a 100-byte first section, its tag is at 22, its length at 24, its data at
// 28..127, and the next tag at 128. A length that overruns the file leaves pos past the end and
// fails the final check.
std::vector<Section> sections(const QByteArray& file) {
    std::vector<Section> out;
    qsizetype pos = MagicEnd;
    while (pos + 6 <= file.size()) {
        const qint32 n = qFromLittleEndian<qint32>(file.constData() + pos + 2);
        out.push_back({file.mid(pos, 2), file.mid(pos + 6, n)});
        pos += 6 + n;
    }
    EXPECT_EQ(pos, file.size());
    return out;
}

// Inverse of sections(): writes a length word and identification, then each section. Tests use it
// to assemble files with renamed, missing, extra or shortened sections.
QByteArray container(const std::vector<Section>& parts, const QByteArray& magic = "KelvoXFileAZ V1.83") {
    Bytes b;
    b.i32(qint32(magic.size())).raw(magic);
    for (const Section& s : parts)
        b.raw(s.tag).i32(qint32(s.data.size())).raw(s.data);
    return b;
}

// Swaps the identification by keeping everything after the current 22-byte header. The input must
// therefore have been written with the 18-character identification.
QByteArray withMagic(const QByteArray& file, const QByteArray& magic) {
    return Bytes().i32(qint32(magic.size())).raw(magic).raw(file.mid(MagicEnd));
}


// Built on the first call and reused by every later call in the test process. A test that modified
// it would change what the following tests see.
Document& smallDocument() {
    static Document doc;
    static bool filled = false;
    if (!filled) {
        doc.detail.setText(3, 1, u(u"项目"));
        doc.summary.setText(2, 1, u(u"汇总"));
        doc.overviewRecord = u(u"工程||||||||");
        doc.notes = "notes";
        filled = true;
    }
    return doc;
}

} // namespace

TEST(DocumentFile, BytesBeginWithTheIdentificationAndHoldFiveSections) {
    Document doc;
    // Clearing both texts makes sections three and four empty; the notes left at their default
    // make section five empty.
    doc.patternText.clear();
    doc.overviewRecord.clear();
    const QByteArray bytes = DocumentFile::toBytes(doc);
    // The first 24 bytes are 18 as a little-endian 32-bit word, the 18 identification characters,
    // then the tag of the first section.
    EXPECT_EQ(bytes.left(24).toHex(' '),
              (QByteArray::fromHex("12000000") + "KelvoXFileAZ V1.83" + "A1").toHex(' '));
    const auto parts = sections(bytes);
    ASSERT_EQ(parts.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(parts[size_t(i)].tag, QByteArray("A") + QByteArray::number(i + 1));
    EXPECT_EQ(parts[0].data, SheetStream::saveSheet(doc.detail));
    EXPECT_EQ(parts[1].data, SheetStream::saveSheet(doc.summary));
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(parts[size_t(i)].data.isEmpty()); // tag, zero length, nothing else

    Document back;
    ASSERT_EQ(DocumentFile::loadBytes(back, bytes), LoadCode::Loaded);
    // Empty text sections load back as empty texts.
    EXPECT_TRUE(back.patternText.isEmpty());
    EXPECT_TRUE(back.overviewRecord.isEmpty());
}

TEST(DocumentFile, TextsAreGbk) {
    Document doc;
    doc.overviewRecord = u(u"综合楼|甲方");
    const auto parts = sections(DocumentFile::toBytes(doc));
    // Section four holds the overview record in GBK, not UTF-8; each Chinese character takes two
    // bytes and the "|" takes one.
    EXPECT_EQ(parts[3].data, QByteArray("\xd7\xdb\xba\xcf\xc2\xa5|\xbc\xd7\xb7\xbd"));
    // A document whose pattern text was left untouched writes "0.###" into section three.
    EXPECT_EQ(parts[2].data, QByteArray("0.###"));
}

TEST(DocumentFile, IdentificationAndVersion) {
    const QByteArray file = DocumentFile::toBytes(smallDocument());
    struct Case {
        QByteArray magic;
        LoadCode code;
    };
    // The loader needs the first twelve characters to match, then reads what follows the next two
    // as a version. "V1.84" gives 1.84, above 1.83, so NewerVersion. "V1.830" reads as 1.83, which
    // is not newer. "KelvoXFile" has only ten characters, so the identification is bad.
    const Case cases[] = {
        {"KelvoXFileAZ V1.83", LoadCode::Loaded},
        {"KelvoXFileAZ V1.5", LoadCode::Loaded},
        {"KelvoXFileAZ V1.830", LoadCode::Loaded},
        {"KelvoXFileAZ Vbeta", LoadCode::Loaded}, // not a number: 0
        {"KelvoXFileAZ", LoadCode::Loaded},
        {"KelvoXFileAZ#@1.83", LoadCode::Loaded}, // characters 13 and 14 are not examined
        {"KelvoXFileAZ V2", LoadCode::NewerVersion},
        {"KelvoXFileAZ V1.84", LoadCode::NewerVersion},
        {"KelvoXFileAy V1.83", LoadCode::BadIdentification},
        {"KelvoXFile", LoadCode::BadIdentification},
        {"", LoadCode::BadIdentification},
    };
    for (const Case& c : cases) {
        Document doc;
        EXPECT_EQ(DocumentFile::loadBytes(doc, withMagic(file, c.magic)), c.code) << c.magic.data();
        // For each accepted identification the sheets must really have been read, not just the
        // code returned.
        if (c.code == LoadCode::Loaded) {
            EXPECT_EQ(doc.detail.text(3, 1), u(u"项目")) << c.magic.data();
        }
    }
    // Too short for the length word and twelve characters; a negative length.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray::fromHex("120000"), file.left(10),
          Bytes().i32(-5).raw("KelvoXFileAZ V1.83").b}) {
        // file.left(10) holds the length word but only six characters. A length of -5 is refused
        // even though the characters follow it.
        Document doc;
        EXPECT_EQ(DocumentFile::loadBytes(doc, bytes), LoadCode::BadIdentification);
    }
}

TEST(DocumentFile, TagsAreNotExaminedAndNotesAreOptional) {
    const QByteArray file = DocumentFile::toBytes(smallDocument());
    auto parts = sections(file);
    // Presets the notes to "kept" so a result can show whether loading replaced them.
    auto load = [](const QByteArray& bytes) {
        Document doc;
        doc.notes = "kept";
        const LoadCode code = DocumentFile::loadBytes(doc, bytes);
        return std::make_pair(code, doc.notes);
    };

    EXPECT_EQ(load(file), std::make_pair(LoadCode::Loaded, QByteArray("notes")));
    // Ends after A4: the notes stay.
    EXPECT_EQ(load(container({parts[0], parts[1], parts[2], parts[3]})),
              std::make_pair(LoadCode::Loaded, QByteArray("kept")));
    // A fifth tag other than A5: the notes stay.
    EXPECT_EQ(load(container({parts[0], parts[1], parts[2], parts[3], {"X5", "other"}})),
              std::make_pair(LoadCode::Loaded, QByteArray("kept")));
    // Any first four tags.
    std::vector<Section> renamed = parts;
    // The first four sections are taken by position whatever their tags, even two zero bytes or a
    // repeated "A1".
    renamed[0].tag = "zz";
    renamed[1].tag = "B2";
    renamed[2].tag = QByteArray(2, '\0');
    renamed[3].tag = "A1";
    Document doc;
    ASSERT_EQ(DocumentFile::loadBytes(doc, container(renamed)), LoadCode::Loaded);
    EXPECT_EQ(doc.summary.text(2, 1), u(u"汇总"));
    EXPECT_EQ(doc.overviewRecord, u(u"工程||||||||"));
    EXPECT_EQ(doc.notes, QByteArray("notes"));
}

TEST(DocumentFile, DamagedFilesYieldTwoAndKeepWhatWasRead) {
    const QByteArray file = DocumentFile::toBytes(smallDocument());
    const auto parts = sections(file);
    // Sums 6 plus the data size of each earlier section, starting after the header. The +2 steps
    // over the tag to the length word.
    auto lengthAt = [&](int section) { // offset of a section's length word
        qsizetype pos = MagicEnd;
        for (int i = 0; i < section; ++i)
            pos += 6 + parts[size_t(i)].data.size();
        return pos + 2;
    };
    auto patched = [&](int section, qint32 length) {
        QByteArray b = file;
        qToLittleEndian(length, b.data() + lengthAt(section));
        return b;
    };
    // The notes of smallDocument are the five bytes "notes" in the last section, so a length of 6
    // runs one byte past the end. The summary cut keeps only 40 bytes of it, and the last case
    // cuts after one byte of a length word.
    const QByteArray cases[] = {
        patched(1, -1),                       // negative length
        patched(2, 1000),                     // runs past the end
        patched(4, 6),                        // notes run past the end
        file.left(lengthAt(1) + 40),          // cut inside the summary
        file.left(lengthAt(2) + 1),           // cut inside a length word
    };
    for (const QByteArray& bytes : cases) {
        Document doc;
        EXPECT_EQ(DocumentFile::loadBytes(doc, bytes), LoadCode::ReadFailed);
        // The detail section comes first and is intact in every case. The loader keeps it in the
        // document instead of undoing it when it meets the damage.
        EXPECT_EQ(doc.detail.text(3, 1), u(u"项目")); // read before the damage
    }

    // A section whose length is right but whose sheet stream stops early.
    std::vector<Section> cut = parts;
    // The section length still matches its shortened data, so the container reads fine. The sheet
    // reader then meets the early end and reports it.
    cut[1].data = cut[1].data.left(cut[1].data.size() / 2);
    Document doc;
    ScriptedMessages sink;
    EXPECT_EQ(DocumentFile::loadBytes(doc, container(cut), &sink), LoadCode::ReadFailed);
    // Exactly one message, the record-read failure, reaches the sink passed as the optional third
    // argument.
    EXPECT_EQ(sink.texts(), QStringList{filemessages::readRecordFailed()});
}

TEST(DocumentFile, VersionOnePointZeroColumnsAreRearrangedOnce) {
    Document doc;
    Sheet& d = doc.detail;
    for (int c = 5; c <= 8; ++c) {
        d.setColumnWidth(c, 100 + c);
        for (int r = 0; r < 4; ++r)
            d.setText(c, r, QStringLiteral("F%1:%2").arg(c).arg(r));
    }
    d.setNote(5, 2, u(u"旧公式注"));
    // A current save relabelled as version 1.0, so the loader applies the old column layout.
    const QByteArray legacy = withMagic(DocumentFile::toBytes(doc), "KelvoXFileAZ V1.0");

    auto expectCurrentOrder = [](const Sheet& s) {
        // After loading, column 5 holds old column 7, column 6 holds old 8, column 7 holds old 6
        // and column 8 holds old 5. The note at (5, 2) therefore ends up at (8, 2).
        const int from[] = {7, 8, 6, 5}; // at positions 5, 6, 7, 8
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s.columnWidth(5 + i), 100 + from[i]);
            for (int r = 0; r < 4; ++r)
                EXPECT_EQ(s.text(5 + i, r), QStringLiteral("F%1:%2").arg(from[i]).arg(r));
        }
        EXPECT_EQ(s.note(8, 2), u(u"旧公式注"));
        EXPECT_TRUE(s.column(5).rich);
        EXPECT_EQ(s.effectiveCellKind(5, 2), cellkind::TextBox);
    };
    Document back;
    ASSERT_EQ(DocumentFile::loadBytes(back, legacy), LoadCode::Loaded);
    expectCurrentOrder(back.detail);
    // A later save is version 1.83: opening it again moves nothing.
    Document again;
    ASSERT_EQ(DocumentFile::loadBytes(again, DocumentFile::toBytes(back)), LoadCode::Loaded);
    expectCurrentOrder(again.detail);
    // Only the exact text "1.0" means the old layout.
    Document other;
    ASSERT_EQ(DocumentFile::loadBytes(other, withMagic(DocumentFile::toBytes(doc), "KelvoXFileAZ V1.00")),
              LoadCode::Loaded);
    // Column 5 still holds its own text, so nothing was moved for "1.00".
    EXPECT_EQ(other.detail.text(5, 1), QStringLiteral("F5:1"));
}

TEST(DocumentFile, FormulaColumnHoldsRichCellsAfterLoading) {
    Document doc;
    doc.detail.setColumnDefaultKind(5, cellkind::Normal);
    doc.detail.setColumnRich(5, false);
    doc.detail.setText(5, 2, QStringLiteral("1+2"));
    // Makes column 5 plain, with a plain default and a different kind for one cell, so the load
    // must override all three.
    doc.detail.setCellKind(5, 3, 4);
    Document back;
    ASSERT_EQ(DocumentFile::loadBytes(back, DocumentFile::toBytes(doc)), LoadCode::Loaded);
    EXPECT_TRUE(back.detail.column(5).rich);
    EXPECT_EQ(back.detail.column(5).defaultKind, cellkind::TextBox);
    // From row 1 down every cell of column 5 is a text box, including row 3 that was given kind 4.
    // The summary's column 5 is left as saved.
    for (int r = 1; r < back.detail.rowCount(); ++r)
        EXPECT_EQ(back.detail.effectiveCellKind(5, r), cellkind::TextBox) << r;
    EXPECT_FALSE(back.summary.column(5).rich);
}

TEST(DocumentFile, RoundTripOfEverythingTheProgramProduces) {
    Document doc;
    doctest::fillEverything(doc);
    const QByteArray bytes = DocumentFile::toBytes(doc);
    Document back;
    ScriptedMessages sink;
    ASSERT_EQ(DocumentFile::loadBytes(back, bytes, &sink), LoadCode::Loaded);
    // Loading what the program itself writes produces no messages.
    EXPECT_TRUE(sink.texts().isEmpty());
    doctest::expectSameSheet(doc.detail, back.detail);
    doctest::expectSameSheet(doc.summary, back.summary);
    EXPECT_EQ(back.patternText, doc.patternText);
    EXPECT_EQ(back.overviewRecord, doc.overviewRecord);
    EXPECT_EQ(back.notes, doc.notes);
    // Saving the reloaded document gives the same bytes, so nothing was lost or stored differently
    // on the way.
    EXPECT_EQ(DocumentFile::toBytes(back), bytes);
}

TEST(DocumentFileSave, WritesTheDocumentAndItsShadow) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u(u"工程.AZD"));
    Document doc;
    doctest::fillEverything(doc);
    ASSERT_TRUE(DocumentFile::save(doc, path).ok());
    EXPECT_EQ(readFile(path), DocumentFile::toBytes(doc));
    // The shadow file, path plus "~", holds the same bytes as the document.
    EXPECT_EQ(readFile(path + u'~'), readFile(path));

    doc.detail.setText(3, 20, u(u"再存一次"));
    const SaveResult again = DocumentFile::save(doc, path);
    ASSERT_TRUE(again.ok()) << again.reason.toStdString();
    EXPECT_EQ(readFile(path), DocumentFile::toBytes(doc));
    EXPECT_EQ(readFile(path + u'~'), readFile(path));
    // After a second save only the document and its shadow exist; no temporary file remains.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{u(u"工程.AZD"), u(u"工程.AZD~")}));

    Document back;
    const LoadResult r = DocumentFile::load(back, path);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(back.detail.text(3, 20), u(u"再存一次"));
}

// A large document goes to disk in chunks as it is written: the file must
// still be the very bytes of the whole container.
TEST(DocumentFileSave, ALargeDocumentIsWrittenWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.AZD"));
    Document doc;
    setupDetailSheet(doc.detail, 2);
    setupSummarySheet(doc.summary, 2);
    // The generated rows make the container larger than one write chunk.
    generateTakeOff(doc.detail, {12000, 7, true});
    const QByteArray bytes = DocumentFile::toBytes(doc);
    // 1 << 20 is 1,048,576 bytes.
    ASSERT_GT(bytes.size(), 1 << 20); // more than one chunk
    ASSERT_TRUE(DocumentFile::save(doc, path).ok());
    EXPECT_TRUE(readFile(path) == bytes);
    EXPECT_TRUE(readFile(path + u'~') == bytes);
}

TEST(DocumentFileSave, FailuresLeaveTheDocumentAsItWas) {
    QTemporaryDir dir;
    Document doc;
    doctest::fillEverything(doc);

    // The shadow file cannot be created: the folder is missing.
    const QString missing = dir.filePath(QStringLiteral("nowhere/a.AZD"));
    const SaveResult notCreated = DocumentFile::save(doc, missing);
    // The shadow is written first, so a missing folder is reported as NotCreated with the shadow's
    // path in the message.
    EXPECT_EQ(notCreated.status, SaveResult::NotCreated);
    EXPECT_TRUE(notCreated.message.contains(missing + u'~'));

    // The document cannot be replaced: a folder stands at its path.
    const QString blocked = dir.filePath(QStringLiteral("b.AZD"));
    QDir(dir.path()).mkpath(QStringLiteral("b.AZD/inside"));
    const SaveResult failed = DocumentFile::save(doc, blocked);
    // The shadow was written, but replacing the document failed. The folder at the path is
    // untouched, and the only file left is the shadow.
    EXPECT_EQ(failed.status, SaveResult::Failed);
    EXPECT_EQ(failed.message, filemessages::saveFailed());
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("b.AZD~")}); // no temporary file left

    // The disk fills up half-way (a file size limit stands in for it).
    const QString path = dir.filePath(QStringLiteral("c.AZD"));
    Document small;
    setupDetailSheet(small.detail, 2);
    setupSummarySheet(small.summary, 2);
    ASSERT_TRUE(DocumentFile::save(small, path).ok());
    const QByteArray before = readFile(path);
    // The full document is more than three times the small one, so a size limit just above the
    // small file is hit partway through the write.
    ASSERT_GT(DocumentFile::toBytes(doc).size(), 3 * before.size());
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = rlim_t(before.size() + 100);
    // With SIGXFSZ ignored, going past the limit makes the write fail with an error instead of
    // ending the test process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    const SaveResult full = DocumentFile::save(doc, path);
    // The limit and the handler are restored before any check, so later writes in the process are
    // not cut short.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(full.status, SaveResult::Failed);
    EXPECT_EQ(full.message, filemessages::saveFailed());
    // The failed save leaves the earlier content of the document intact.
    EXPECT_EQ(readFile(path), before);
}

TEST(DocumentFileLoad, AFileThatCannotBeOpenedHasNoResultCode) {
    Document doc;
    const LoadResult r = DocumentFile::load(doc, QStringLiteral("/nonexistent/x.AZD"));
    // A file that cannot be opened gives no load code, only an open error that names the path.
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.openError.contains(QStringLiteral("/nonexistent/x.AZD")));
}

TEST(DocumentFileLoad, MessagesByResultAndCaller) {
    EXPECT_EQ(loadFailureMessage(LoadCode::BadIdentification, LoadCaller::CommandLine),
              u(u"打开文件标识错误？请确定此文件是否损坏？"));
    EXPECT_EQ(loadFailureMessage(LoadCode::NewerVersion, LoadCaller::OpenCommand),
              u(u"低版本程序不能打开高版本所保存的文件，请升级你的程序！"));
    EXPECT_EQ(loadFailureMessage(LoadCode::ReadFailed, LoadCaller::OpenCommand),
              u(u"打开文件突发异常，请检查当前文件格式是否正确?"));
    // ReadFailed has different wording for the open command and for the command line; Loaded has
    // no message.
    EXPECT_EQ(loadFailureMessage(LoadCode::ReadFailed, LoadCaller::CommandLine),
              u(u"打开文件发生异常，请检查当前文件格式是否正确?"));
    EXPECT_TRUE(loadFailureMessage(LoadCode::Loaded, LoadCaller::OpenCommand).isEmpty());
}
