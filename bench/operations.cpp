#include "operations.h"

#include "archive/catalogue.h"
#include "archive/changelog.h"
#include "archive/csvimport.h"
#include "archive/sessionwriter.h"
#include "common/ImageButton.h"
#include "export/csvexport.h"
#include "export/exportgrid.h"
#include "export/spreadsheet.h"
#include "export/xlsxexport.h"
#include "lists/candidatelist.h"
#include "lists/filtermatch.h"
#include "printouts/listprintout.h"
#include "printouts/pagepainter.h"
#include "rankings/ApriClassifica.h"
#include "rankings/ExpClassifica.h"
#include "rankings/LineList.h"
#include "rankings/rankingload.h"
#include "rankings/rankingpdf.h"
#include "shell/AppContext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace bench
{

void streamingRead(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        qFatal("bench: cannot read %s", qPrintable(path));
    static QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 n;
    while ((n = f.read(buffer.data(), buffer.size())) > 0) {
    }
    if (n < 0)
        qFatal("bench: read failed");
}

namespace
{

// A durable write of n bytes, as the program replaces a file: a temporary file
// beside path written in 1 MiB blocks, synced to the disk, renamed over path,
// and the folder synced so the rename stays.
void durableWrite(const QString &path, qint64 n)
{
    static const QByteArray block(1 << 20, 'x');
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        qFatal("bench: cannot write %s", temporary.constData());
    for (qint64 left = n; left > 0;) {
        const qint64 w = ::write(fd, block.constData(), size_t(std::min<qint64>(left, block.size())));
        if (w <= 0)
            qFatal("bench: write failed");
        left -= w;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.constData(), target.constData()) != 0)
        qFatal("bench: sync or rename failed");
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY);
    ::fsync(folder);
    ::close(folder);
}

measure::Row run(const QString &name, qint64 records, int runs, double reference, double target,
                 const std::function<void()> &fn)
{
    measure::Row row;
    row.name = name;
    row.records = records;
    row.ms = measure::medianMs(runs, fn);
    row.referenceMs = reference;
    row.target = records >= 100000 ? target : 0;
    return row;
}

// The operations the window's memory rows run in a fresh process: each fills the
// list model the window shows.
void meritRanking(const QString &path)
{
    LineListModel model;
    model.setTable(ranking::loadMerit(path).lines);
}

const SearchFilters &twoFilters()
{
    static const SearchFilters filters(
        {QStringLiteral("rossi"), QString(), QStringLiteral("roma"), QString(), QString(), QString()});
    return filters;
}

// Runs the bench again with args, returns what it printed: "<ms> <peak MB>".
QPair<double, double> child(const QStringList &args)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        qFatal("bench: child %s failed", qPrintable(args.join(u' ')));
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 2)
        qFatal("bench: child %s printed no figures", qPrintable(args.join(u' ')));
    return {parts[0].toDouble(), parts[1].toDouble()};
}

measure::Row peakRow(const QString &name, qint64 records, const QStringList &args, double target)
{
    measure::Row row;
    row.name = name;
    row.records = records;
    const auto [ms, peak] = child(args);
    row.ms = ms;
    row.peak = peak;
    row.target = records >= 100000 ? target : 0;
    row.absolute = true;
    row.unit = QStringLiteral("MB");
    return row;
}

// The session's CSV imported into a new session: read, checked row by row,
// appended in one operation.
void importCsv(const QByteArray &csv, const QString &imported)
{
    const auto cpu = [] {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
    };
    const double cpu0 = cpu();
    QElapsedTimer t;
    t.start();
    const csvimport::Reading reading = csvimport::read(csv, QDate(2026, 12, 9));
    if (!reading.importable())
        qFatal("bench: the exported CSV does not import");
    const qint64 read = t.restart();
    const double cpu1 = cpu();
    sessionwriter::appendAll(imported, reading.records, QDateTime::currentDateTime());
    if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
        std::fprintf(stderr, "import: read %lld ms (cpu %.0f), append %lld ms (cpu %.0f)\n", read,
                     cpu1 - cpu0, t.elapsed(), cpu() - cpu1);
}

} // namespace

int peakOf(const QString &operation, const QString &path)
{
    QElapsedTimer t;
    t.start();
    if (operation == QLatin1String("merit")) {
        meritRanking(path);
    } else if (operation == QLatin1String("alphabetical")) {
        LineListModel model;
        model.setTable(ranking::loadAlphabetical(path).lines);
    } else if (operation == QLatin1String("eligible")) {
        LineListModel model;
        model.setTable(candidatelist::eligible(path).lines);
    } else if (operation == QLatin1String("search")) {
        LineListModel model;
        model.setTable(candidatelist::search(path, twoFilters()).lines);
    } else if (operation == QLatin1String("export")) {
        ExportGridModel grid;
        grid.fill(path);
        spreadsheet::writeFile(path + QStringLiteral(".xls"), grid.spreadsheet());
    } else if (operation == QLatin1String("xlsx") || operation == QLatin1String("csv") ||
               operation == QLatin1String("import")) {
        // The grid is filled before the clock starts: only the file (or the
        // import of the session's own CSV) is timed.
        ExportGridModel grid;
        grid.fill(path);
        const QByteArray csv =
            operation == QLatin1String("import") ? csvexport::document(grid) : QByteArray();
        const QString imported = path + QStringLiteral(".imported.vai");
        QFile::remove(imported);
        t.restart();
        if (operation == QLatin1String("xlsx"))
            xlsxexport::writeFile(path + QStringLiteral(".xlsx"), QStringLiteral("bench"), grid);
        else if (operation == QLatin1String("csv"))
            csvexport::writeFile(path + QStringLiteral(".csv"), grid);
        else
            importCsv(csv, imported);
        QFile::remove(imported);
        QFile::remove(changelog::logPath(imported));
    } else {
        return 2;
    }
    std::printf("%.2f %.1f\n", t.nsecsElapsed() / 1e6, measure::peakMb());
    return 0;
}

int rankingWindow(const QString &folder, const QString &sessionFile, WindowRun run)
{
    AppServices services = AppServices::system();
    services.dataFolder = folder;
    AppContext app(std::move(services));
    TfrmApriClassifica *selection = app.frmApriClassifica();
    selection->showWindow();
    QCoreApplication::processEvents();
    const QList<QListWidgetItem *> items = selection->lstFiles->findItems(sessionFile, Qt::MatchFixedString);
    if (items.isEmpty())
        return 2;
    selection->lstFiles->setCurrentItem(items.first());

    QElapsedTimer t;
    double ms = -1;
    // Runs once the ranking's own event loop has started: by then the window is
    // shown and filled; the pending paint puts the count on screen.
    QTimer::singleShot(0, [&] {
        auto *ranking = qobject_cast<RankingWindow *>(QApplication::activeModalWidget());
        if (ranking) {
            QCoreApplication::processEvents();
            if (ranking->lblTotConcorrenti->text() != QLatin1String("0"))
                ms = t.nsecsElapsed() / 1e6;
            // Then what a user does next, counted in the memory only: the
            // printout laid out as Stampa graduatoria and Salva PDF do.
            PageModel pages =
                listprint::layoutListPaged(ranking->titClassifica->text(),
                                           listprint::rankingLines(ranking->lstRecords->printLines(),
                                                                   ranking->lblTotConcorrenti->text()),
                                           QDate::currentDate());
            if (run == WindowRun::FindPrint) {
                ranking->txtTrova->setText(QStringLiteral("rossi"));
                ranking->btnTrova->click();
                pages.madeCount = 1;
                report::renderPdf(pages, folder + QStringLiteral("pagina1.pdf"));
            } else if (run == WindowRun::WholePdf) {
                QString error;
                if (!rankingpdf::save(pages, folder + QStringLiteral("graduatoria.pdf"), QString(), &error))
                    qFatal("bench: the ranking's PDF was not saved: %s", qPrintable(error));
            }
            ranking->close();
        }
    });
    t.start();
    if (run == WindowRun::Alphabetical)
        selection->btnApri->click();
    else
        selection->btnExcel->click();
    if (ms < 0)
        return 3;
    std::printf("%.2f %.1f\n", ms, measure::peakMb());
    return 0;
}

QList<measure::Row> measureSession(const QString &folder, const QString &path, qint64 records, int runs,
                                   bool huge)
{
    QList<measure::Row> rows;
    streamingRead(path); // warm the file cache
    measure::Row reference =
        run(QStringLiteral("streaming read (reference)"), records, runs, 0, 0, [&] { streamingRead(path); });
    rows.append(reference);
    const double ref = reference.ms;

    // Each whole-session screen: read, keys or filters, sort, and the list's
    // model filled.
    rows.append(
        run(QStringLiteral("merit ranking"), records, runs, ref, huge ? 0 : 2, [&] { meritRanking(path); }));
    if (!huge) {
        rows.append(run(QStringLiteral("alphabetical ranking"), records, runs, ref, 2, [&] {
            LineListModel model;
            model.setTable(ranking::loadAlphabetical(path).lines);
        }));
        rows.append(run(QStringLiteral("search, two filters"), records, runs, ref, 2, [&] {
            LineListModel model;
            model.setTable(candidatelist::search(path, twoFilters()).lines);
        }));
        rows.append(run(QStringLiteral("eligible list"), records, runs, ref, 2, [&] {
            LineListModel model;
            model.setTable(candidatelist::eligible(path).lines);
        }));
        // The spreadsheet file is synced before it is renamed, so its reference
        // reads the session and writes as many bytes as durably, in the same run.
        qint64 sheetBytes = 0;
        {
            ExportGridModel grid;
            grid.fill(path);
            sheetBytes = grid.spreadsheet().size();
        }
        const measure::Row readWrite =
            run(QStringLiteral("streaming read + durable write (reference)"), records, runs, 0, 0, [&] {
                streamingRead(path);
                durableWrite(folder + QStringLiteral("reference.bin"), sheetBytes);
            });
        rows.append(readWrite);
        rows.append(run(QStringLiteral("export grid and file"), records, runs, readWrite.ms, 2, [&] {
            ExportGridModel grid;
            grid.fill(path);
            spreadsheet::writeFile(folder + spreadsheet::fileName(), grid.spreadsheet());
        }));
        QFile::remove(folder + QStringLiteral("reference.bin"));

        // The real spreadsheet files, and the session's CSV imported back into an
        // empty session (read, checked row by row, appended in one operation).
        {
            ExportGridModel grid;
            grid.fill(path);
            // libxlsxwriter deflates at a level no version lets one choose.
            rows.append(run(QStringLiteral("XLSX file from the grid"), records, runs, ref, 35, [&] {
                xlsxexport::writeFile(folder + QStringLiteral("bench.xlsx"), QStringLiteral("bench"), grid);
            }));
            rows.append(run(QStringLiteral("CSV file from the grid"), records, runs, ref, 5,
                            [&] { csvexport::writeFile(folder + QStringLiteral("bench.csv"), grid); }));
            // The import's input, made once outside the clock.
            const QByteArray csv = csvexport::document(grid);
            const QString imported = folder + QStringLiteral("imported.vai");
            rows.append(run(QStringLiteral("CSV import into an empty session"), records, runs, ref, 30, [&] {
                QFile::remove(imported);
                QFile::remove(changelog::logPath(imported));
                importCsv(csv, imported);
            }));
            QFile::remove(imported);
            QFile::remove(changelog::logPath(imported));
            // The same figure against its absolute limit (the disk's own speed
            // counts here, since the import ends with the records on the disk).
            measure::Row absolute = rows.last();
            absolute.name = QStringLiteral("... CSV import, absolute");
            absolute.referenceMs = 0;
            absolute.target = records >= 100000 ? 3000 : 0;
            absolute.absolute = true;
            absolute.unit = QStringLiteral("ms");
            rows.append(absolute);
        }
    }
    // The real program's ranking windows, each run in a fresh process: from the
    // button to the count shown, and the program's peak memory with it open.
    const QString sessionFile = path.mid(path.lastIndexOf(u'/') + 1);
    const auto windowRows = [&](const QString &name, const QString &mode) {
        std::vector<QPair<double, double>> window;
        for (int i = 0; i < runs; ++i)
            window.push_back(child({QStringLiteral("--window"), folder, sessionFile, mode}));
        std::sort(window.begin(), window.end());
        measure::Row windowRow;
        windowRow.name = name + QStringLiteral(" window, button to count");
        windowRow.records = records;
        windowRow.ms = window[window.size() / 2].first;
        windowRow.referenceMs = ref;
        windowRow.target = records >= 1000000 ? 3 : records >= 100000 ? 2.5 : 0;
        rows.append(windowRow);
        double windowPeak = 0;
        for (const auto &w : window)
            windowPeak = std::max(windowPeak, w.second);
        measure::Row windowMemory;
        windowMemory.name = name + QStringLiteral(" window peak memory");
        windowMemory.records = records;
        windowMemory.ms = windowRow.ms;
        windowMemory.peak = windowPeak;
        windowMemory.target = records >= 1000000 ? 300 : records >= 100000 ? 120 : 0;
        windowMemory.absolute = true;
        windowMemory.unit = QStringLiteral("MB");
        rows.append(windowMemory);
    };
    windowRows(QStringLiteral("merit"), QString());
    if (!huge)
        windowRows(QStringLiteral("alphabetical"), QStringLiteral("--alphabetical"));
    // The merit window, then a printout: page 1 after a find, or the whole
    // ranking saved as a PDF (its pages made one at a time).
    const auto printRow = [&](const QString &name, const QString &mode, double target) {
        const auto [ms, peak] = child({QStringLiteral("--window"), folder, sessionFile, mode});
        measure::Row printMemory;
        printMemory.name = name;
        printMemory.records = records;
        printMemory.ms = ms;
        printMemory.peak = peak;
        printMemory.target = target;
        printMemory.absolute = true;
        printMemory.unit = QStringLiteral("MB");
        rows.append(printMemory);
    };
    if (!huge) {
        printRow(QStringLiteral("... then find, print page 1"), QStringLiteral("--find-print"),
                 records >= 100000 ? 120 : 0);
        printRow(QStringLiteral("... then the whole ranking as PDF"), QStringLiteral("--whole-pdf"),
                 records >= 300000   ? 150
                 : records >= 100000 ? 120
                                     : 0);
    }

    // The merit ranking printed: its page model, then its pages drawn into a PDF
    // against one drawText per line on a bare PDF writer.
    if (huge) {
        rows.append(peakRow(QStringLiteral("merit ranking peak memory"), records,
                            {QStringLiteral("--peak"), QStringLiteral("merit"), path}, 300));
        return rows;
    }
    const ranking::Loaded merit = ranking::loadMerit(path);
    QStringList printed = listprint::rankingLines(merit.lines.toList(), QString::number(merit.lines.size()));
    PageModel pages;
    measure::Row layout = run(QStringLiteral("list printout page model"), records, runs, 0, 0, [&] {
        pages = listprint::layoutList(QStringLiteral("Graduatoria di merito"), printed, QDate(2026, 12, 9));
    });
    if (records == 10000) {
        layout.target = 200;
        layout.absolute = true;
        layout.unit = QStringLiteral("ms");
    }
    rows.append(layout);
    if (records <= 10000) {
        const QString pdf = folder + QStringLiteral("bench.pdf");
        const double bare = measure::medianMs(runs, [&] {
            QPdfWriter writer(pdf);
            writer.setPageLayout(report::pageLayout(pages));
            QPainter painter(&writer);
            painter.setFont(QFont(QStringLiteral("Courier New"), 8));
            const int perPage = pages.pages.isEmpty() ? 40 : int(printed.size() / pages.pages.size()) + 1;
            const int step = painter.fontMetrics().height();
            int y = 0;
            for (qsizetype i = 0; i < printed.size(); ++i) {
                if (i > 0 && i % perPage == 0) {
                    writer.newPage();
                    y = 0;
                }
                y += step;
                painter.drawText(0, y, printed[i]);
            }
        });
        measure::Row pdfRow = run(QStringLiteral("list printout to PDF"), records, runs, bare, 0,
                                  [&] { report::renderPdf(pages, pdf); });
        pdfRow.target = records == 10000 ? 2 : 0;
        rows.append(pdfRow);
    }

    // Peak memory of the merit ranking alone, in a fresh process so that
    // nothing measured before counts.
    if (records >= 100000)
        rows.append(peakRow(QStringLiteral("merit ranking peak memory"), records,
                            {QStringLiteral("--peak"), QStringLiteral("merit"), path}, 120));
    return rows;
}

} // namespace bench
