// The soak: random actions on the main window for a number of steps or
// minutes, then every open document saved and loaded back.
//   soak [--steps N] [--minutes M] [--seed S] [--verbose] [--keep]
// A fault (a crash, a sanitizer report, a hang, a document that does not
// load back equal) prints the seed and the last actions; the same seed
// replays the same run.

#include "engine/app/programfolder.h"
#include "tests/soak/soakdriver.h"
#include "tests/soak/soaklog.h"
#include "tests/soak/soakrandom.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

using namespace Qt::Literals::StringLiterals;

// Present when the program runs under a sanitizer: its report ends through
// this callback.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

std::atomic<bool> dumped{false};

void dumpOnce(const char* why) {
    if (!dumped.exchange(true))
        if (SoakLog* log = currentSoakLog())
            log->dump(why);
}

void onSanitizerDeath() { dumpOnce("sanitizer report above"); }

void onSignal(int sig) {
    dumpOnce(sig == SIGABRT ? "abort" : "crash");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// The toolkit's warnings go into the action log, where a fault report
// shows them beside the actions; the offscreen platform's notes of what it
// cannot do (raise, grab, size hints) and the test library's note of a key
// no widget took are left out.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (text.startsWith(u"This plugin does not support"_s) ||
        text == u"Keyboard event not accepted by receiving widget"_s)
        return;
    if (SoakLog* log = currentSoakLog())
        log->add(u"  qt: "_s + text);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (type == QtFatalMsg)
        std::abort();
}

struct Options {
    long steps = -1;
    double minutes = -1;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    bool verbose = false;
    bool keep = false;
    int hangSeconds = 300;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--steps" && hasValue)
            o.steps = std::atol(argv[++i]);
        else if (a == "--minutes" && hasValue)
            o.minutes = std::atof(argv[++i]);
        else if (a == "--seed" && hasValue) {
            o.seed = std::strtoull(argv[++i], nullptr, 10);
            o.seedGiven = true;
        } else if (a == "--hang-seconds" && hasValue)
            o.hangSeconds = std::atoi(argv[++i]);
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--keep")
            o.keep = true;
        else
            return false;
    }
    return o.steps > 0 || o.minutes > 0;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A program folder with the sample libraries, a folder of documents (two
// copies of the sample project, a damaged file, an empty one, a picture),
// and a home of its own, so that nothing outside the folder changes.
void prepareFolders(const QDir& root, std::uint64_t seed) {
    for (const char* sub : {"program", "documents", "home", "bin"})
        root.mkpath(QString::fromLatin1(sub));
    const QDir source(QStringLiteral(QUANTOR_SOURCE_DIR));
    const QDir program(root.filePath(u"program"_s));
    program.mkpath(u"定额库"_s);
    const QDir quotas(source.filePath(u"data/定额库"_s));
    for (const QString& name : quotas.entryList({u"*.XML"_s}, QDir::Files))
        QFile::copy(quotas.filePath(name), program.filePath(u"定额库/"_s + name));
    for (const QString& name : {u"主材库.ZCK"_s, u"Source.Sys"_s})
        QFile::copy(source.filePath(u"data/"_s + name), program.filePath(name));
    const QDir docs(root.filePath(u"documents"_s));
    const QString sample = source.filePath(u"examples/给排水工程示例.AZD"_s);
    for (const QString& name : {u"示例甲.AZD"_s, u"示例乙.AZD"_s})
        QFile::copy(sample, docs.filePath(name));
    for (const QString& name : docs.entryList(QDir::Files))
        QFile(docs.filePath(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    std::mt19937_64 bytes(seed);
    QByteArray junk = QByteArrayLiteral("KelvoXFileAZ V1.83");
    for (int i = 0; i < 3000; ++i)
        junk.append(char(bytes()));
    writeFile(docs.filePath(u"损坏.AZD"_s), junk);
    writeFile(docs.filePath(u"空.AZD"_s), QByteArray());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    picture.save(docs.filePath(u"背景.png"_s));
    // Whatever still tries to open a browser finds one that does nothing.
    const QString opener = root.filePath(u"bin/xdg-open"_s);
    writeFile(opener, QByteArrayLiteral("#!/bin/sh\nexit 3\n"));
    QFile(opener).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fputs("usage: soak (--steps N | --minutes M) [--seed S] [--verbose] [--keep] [--hang-seconds S]\n", stderr);
        return 2;
    }
    if (!o.seedGiven)
        o.seed = std::random_device()();
    // Hash tables iterate in the same order in every run of a seed.
    qputenv("QT_HASH_SEED", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir root(QDir::tempPath() + u"/quantor-soak-XXXXXX"_s);
    if (!root.isValid()) {
        std::fputs("soak: no temporary folder\n", stderr);
        return 2;
    }
    root.setAutoRemove(!o.keep);
    const QDir rootDir(root.path());
    prepareFolders(rootDir, o.seed);
    const QByteArray home = rootDir.filePath(u"home"_s).toLocal8Bit();
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_CACHE_HOME", home + "/cache");
    QDir(QString::fromLocal8Bit(home)).mkpath(u"runtime"_s);
    QFile(QString::fromLocal8Bit(home + "/runtime")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", home + "/runtime");
    qputenv("PATH", rootDir.filePath(u"bin"_s).toLocal8Bit() + ':' + qgetenv("PATH"));

    SoakLog log;
    log.seed = o.seed;
    log.verbose = o.verbose;
    setCurrentSoakLog(&log);
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(onSanitizerDeath);
    else
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            std::signal(sig, onSignal);
    std::signal(SIGABRT, onSignal);

    qInstallMessageHandler(onQtMessage);
    QApplication app(argc, argv);
    quantor::ProgramFolder::set(rootDir.filePath(u"program"_s));

    std::printf("soak: seed %llu, %s, folder %s\n", static_cast<unsigned long long>(o.seed),
                o.steps > 0 ? (std::to_string(o.steps) + " actions").c_str()
                            : (std::to_string(o.minutes) + " minutes").c_str(),
                root.path().toLocal8Bit().constData());
    std::printf("soak: commands never run:\n");
    for (const ExcludedCommand& e : excludedCommands())
        std::printf("   %s: %s\n", quantor::commandInfo(e.id).caption.toUtf8().constData(), e.reason);
    std::fflush(stdout);

    SoakRandom random(o.seed);
    const QDeadlineTimer deadline = o.minutes > 0 ? QDeadlineTimer(qint64(o.minutes * 60000))
                                                  : QDeadlineTimer(QDeadlineTimer::Forever);
    SoakDriver driver(random, log, QDir(rootDir.filePath(u"documents"_s)),
                      o.steps > 0 ? o.steps : std::numeric_limits<long>::max(), deadline);
    QObject::connect(&driver, &SoakDriver::finished, &app, &QApplication::quit, Qt::QueuedConnection);

    // A step or an answer that never comes back is a hang: report it.
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        long last = -1;
        auto since = std::chrono::steady_clock::now();
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const long now = driver.progress;
            if (now != last) {
                last = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(o.hangSeconds)) {
                dumpOnce("no progress: a hang");
                std::_Exit(3);
            }
        }
    });

    QElapsedTimer clock;
    clock.start();
    driver.start();
    app.exec();
    done = true;
    watchdog.join();

    const SoakFigures f = driver.figures();
    std::printf("soak: %ld actions in %.1f minutes; documents opened %ld, closed %ld; "
                "%ld message boxes, %ld answers to windows and menus\n",
                f.actions, clock.elapsed() / 60000.0, f.documentsOpened, f.documentsClosed, f.boxes,
                f.answers);
    if (!driver.failure().isEmpty()) {
        const QByteArray why = driver.failure().toUtf8();
        dumpOnce(why.constData());
        return 1;
    }
    std::printf("soak: no fault; every open document loaded back equal\n");
    return 0;
}
