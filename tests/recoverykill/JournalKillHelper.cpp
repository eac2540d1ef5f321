// A text model with its journal, edited as fast as the event loop allows
// until it is killed. Usage:
//   quillery_journal_kill_helper <journal folder> <base file or -> <seed>
// Prints "ready" once the journal has begun, then after every edit its number,
// the text's length and the time (steady clock, microseconds).

#include "recovery/DocumentJournal.h"
#include "recoverykill/KillEdits.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString base = QString::fromLocal8Bit(argv[2]);
    DocumentJournal dj(QString::fromLocal8Bit(argv[1]));
    if (base != QLatin1String("-")) {
        QFile f(base);
        if (!f.open(QIODevice::ReadOnly))
            return 3;
        const QByteArray bytes = f.readAll();
        dj.doc.adopt(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        dj.begin(base, false);
    } else {
        dj.begin(QStringLiteral("Text01.txt"), true);
    }
    KillEdits edits(static_cast<unsigned>(std::stoul(argv[3])), dj.doc.length() < (1 << 20));
    std::printf("ready\n");
    std::fflush(stdout);
    long long count = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        edits.applyNext(dj.doc);
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("%lld %d %lld\n", ++count, dj.doc.length(),
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
        std::fflush(stdout);
    });
    tick.start(1);
    return app.exec();
}
