/*
 * Checks the list printout, which lays text lines under a title on landscape A4 pages and ends
 * them with a date bar. Layout is tested through listprint::layoutList and the returned PageModel,
 * whose items are found by name: txtTitolo for the title, txtRiepilogo for each line and txtPagina
 * for the date bar. layoutListPaged must match layoutList while reading lines only when a page is
 * built. printList is driven through the TestApp's fake print service, whose clock supplies the
 * date and whose dialog can be refused. The last test renders the job to PDF and reads the text
 * and metadata back.
 */
#include "printouts/ListPrint.h"
#include "printouts/listprintout.h"
#include "support/testapp.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace
{
// Builds n lines such as "RIGA 00001", counted from 1 with the number padded to five digits, so
// each line is unique and its position can be found in PDF text. For n of zero or less the list is
// empty.
QStringList numbered(int n, const QString &prefix = QStringLiteral("RIGA"))
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines.append(QStringLiteral("%1 %2").arg(prefix).arg(i, 5, 10, QLatin1Char('0')));
    return lines;
}

// Fixed print date, so the date bar text is known in advance: 15/06/2024.
const QDate kDate(2024, 6, 15);
} // namespace

class TestListPrint : public QObject
{
    Q_OBJECT
private slots:
    void closingLines();
    void rankingOfFortyPrintsFortyTwoLines();
    void geometryOfFirstPage();
    void longListContinuesWithoutTitle_data();
    void longListContinuesWithoutTitle();
    void emptyListPrintsTitleAndDateBar();
    void textsPrintLiterally();
    void pagedLayoutAsksOnlyForItsPageLines();
    void printsThroughServiceWithTodaysDate();
    void cancelledDialogPrintsNothing();
    void pdfSmoke();
};

void TestListPrint::closingLines()
{
    // The separator alternates 16 dashes with 15 blanks, 31 characters in all.
    QCOMPARE(listprint::separatorLine(), QStringLiteral("- - - - - - - - - - - - - - - -"));
    QCOMPARE(listprint::separatorLine().size(), 31);
    // The count is passed with blanks around it; the expected line has none of them after its
    // fixed run of blanks.
    QCOMPARE(listprint::totalLine(QStringLiteral(" 40 ")), QStringLiteral("TOTALE CANDIDATI:           40"));
    QCOMPARE(listprint::dateBarText(kDate), QStringLiteral("Stampa eseguita in data 15/06/2024"));
}

void TestListPrint::rankingOfFortyPrintsFortyTwoLines()
{
    // Forty lines plus the separator and the total line make 42 data lines, which still fit one
    // page because 53 fit under the title.
    const QStringList lines = numbered(40);
    const PageModel model =
        listprint::layoutList(QStringLiteral("Graduatoria di merito Prova"),
                              listprint::rankingLines(lines, QStringLiteral("40")), kDate);
    // textsOf gathers the texts of every item with this name across all pages, in order.
    const QStringList printed = model.textsOf(QStringLiteral("txtRiepilogo"));
    QCOMPARE(printed.size(), 42);
    QCOMPARE(printed.mid(0, 40), lines);
    QCOMPARE(printed[40], QStringLiteral("- - - - - - - - - - - - - - - -"));
    QCOMPARE(printed[41], QStringLiteral("TOTALE CANDIDATI:           40"));
    QCOMPARE(model.pages.size(), 1);
}

void TestListPrint::geometryOfFirstPage()
{
    const PageModel model = listprint::layoutList(QStringLiteral("Titolo"), numbered(3), kDate);
    QCOMPARE(model.orientation, QPageLayout::Landscape);
    QCOMPARE(model.paper, QPageSize::A4);
    QCOMPARE(model.paperSizeMm(), QSizeF(297, 210));

    const QList<PageItem> title = model.itemsNamed(QStringLiteral("txtTitolo"));
    QCOMPARE(title.size(), 1);
    QCOMPARE(title[0].rect, QRectF(12, 11, 273, 5));
    QCOMPARE(title[0].text, QStringLiteral("Titolo"));
    QCOMPARE(title[0].font, (PageFont{QStringLiteral("Verdana"), 9, true}));
    QCOMPARE(title[0].color, QColor(Qt::white));
    QCOMPARE(title[0].fill, QColor(0x70, 0x80, 0x90));
    QVERIFY(title[0].alignment & Qt::AlignHCenter);

    const QList<PageItem> lines = model.itemsNamed(QStringLiteral("txtRiepilogo"));
    QCOMPARE(lines.size(), 3);
    // Line pitch: 12.822 pixels at 96 per inch, about 3.392 mm, so the third line starts at 18 + 2
    // × 3.392 = 24.785 mm.
    const qreal pitch = 12.822 * 25.4 / 96;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(lines[i].rect.left(), 13.0);
        QCOMPARE(lines[i].rect.width(), 273.0);
        QVERIFY(qAbs(lines[i].rect.top() - (18 + i * pitch)) < 1e-9);
        QCOMPARE(lines[i].font, (PageFont{QStringLiteral("Courier New"), 8, false}));
        QCOMPARE(lines[i].flow, PageItem::Flow::Clip);
        QVERIFY(!lines[i].fill.isValid());
    }

    // With three lines the footer top works out to 18 + 3 × 3.392 + 2.646 + 2, about 32.82 mm.
    const QList<PageItem> footer = model.itemsNamed(QStringLiteral("txtPagina"));
    QCOMPARE(footer.size(), 1);
    // Right after the data band: its lines plus 10 pixels, then 2 mm into the footer.
    QVERIFY(qAbs(footer[0].rect.top() - (18 + 3 * pitch + 10 * 25.4 / 96 + 2)) < 1e-9);
    QCOMPARE(footer[0].rect.left(), 13.0);
    QCOMPARE(footer[0].rect.size(), QSizeF(272, 5));
    QCOMPARE(footer[0].font, (PageFont{QStringLiteral("Verdana"), 8, true}));
    QCOMPARE(footer[0].fill, QColor(0x70, 0x80, 0x90));
}

void TestListPrint::longListContinuesWithoutTitle_data()
{
    // Each row gives a line count and the page count it must produce. For example, 50 lines end at
    // 18 + 50 × 3.392 = 187.6 mm and the footer, 192.3 to 197.3 mm, stays inside the 200 mm limit;
    // 53 lines end at 197.8 mm, so the footer alone needs a second page.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    // 53 lines fit under the title, 56 on a page of their own.
    QTest::newRow("one page, footer fits") << 50 << 1;
    QTest::newRow("page full, footer moves on") << 53 << 2;
    QTest::newRow("one line over") << 54 << 2;
    // 119 lines: 53 on the first page, 56 on the second and the last 10 with the footer on the
    // third.
    QTest::newRow("three pages") << 53 + 56 + 10 << 3;
    // 1000 lines: 53 on the first page, and the remaining 947 need 17 pages of 56, since 16 pages
    // hold only 896; 18 pages in all.
    QTest::newRow("many pages") << 1000 << 18;
}

void TestListPrint::longListContinuesWithoutTitle()
{
    QFETCH(int, count);
    QFETCH(int, pages);
    const QStringList lines = numbered(count);
    const PageModel model = listprint::layoutList(QStringLiteral("Elenco"), lines, kDate);
    QCOMPARE(model.pages.size(), pages);
    QCOMPARE(model.textsOf(QStringLiteral("txtRiepilogo")), lines);
    // The title appears once, on page 0, and the date bar once, on the last page.
    QCOMPARE(model.itemsNamed(0, QStringLiteral("txtTitolo")).size(), 1);
    QCOMPARE(model.itemsNamed(QStringLiteral("txtTitolo")).size(), 1);
    QCOMPARE(model.itemsNamed(QStringLiteral("txtPagina")).size(), 1);
    QCOMPARE(model.itemsNamed(pages - 1, QStringLiteral("txtPagina")).size(), 1);

    qreal lastBottom = 0;
    for (int p = 0; p < pages; ++p) {
        const QList<PageItem> onPage = model.itemsNamed(p, QStringLiteral("txtRiepilogo"));
        for (const PageItem &item : onPage) {
            // Every line stays between the 10 mm top margin and the 200 mm bottom limit; the
            // tolerances absorb the error from summing the pitch.
            QVERIFY(item.rect.top() >= 10 - 1e-9);
            QVERIFY2(item.rect.bottom() <= 200 + 1e-6, qPrintable(QString::number(item.rect.bottom())));
        }
        if (p > 0 && !onPage.isEmpty())
            QCOMPARE(onPage.first().rect.top(), 10.0); // straight on at the top margin
        if (!onPage.isEmpty())
            lastBottom = onPage.last().rect.bottom();
        // Pages are filled: the next line would not have fitted.
        if (p + 1 < pages && !onPage.isEmpty() &&
            !model.itemsNamed(p + 1, QStringLiteral("txtRiepilogo")).isEmpty())
            QVERIFY(onPage.last().rect.bottom() + 12.822 * 25.4 / 96 > 200);
    }
    const PageItem footer = model.itemsNamed(QStringLiteral("txtPagina")).first();
    QVERIFY(footer.rect.bottom() <= 200);
    // When the last page holds lines, the footer follows below them; otherwise it sits alone, 12
    // mm from the top.
    if (!model.itemsNamed(pages - 1, QStringLiteral("txtRiepilogo")).isEmpty())
        QVERIFY(footer.rect.top() > lastBottom);
    else
        QCOMPARE(footer.rect.top(), 12.0); // alone on the last page
}

void TestListPrint::emptyListPrintsTitleAndDateBar()
{
    // An empty list still yields one page with exactly two items, title and date bar, and the bar
    // sits where it would under zero lines.
    const PageModel model = listprint::layoutList(QStringLiteral("Riepilogo candidati esaminati"), {}, kDate);
    QCOMPARE(model.pages.size(), 1);
    QCOMPARE(model.pages[0].items.size(), 2);
    QCOMPARE(model.textsOf(QStringLiteral("txtTitolo")),
             QStringList{QStringLiteral("Riepilogo candidati esaminati")});
    QCOMPARE(model.textsOf(QStringLiteral("txtPagina")),
             QStringList{QStringLiteral("Stampa eseguita in data 15/06/2024")});
    QVERIFY(qAbs(model.itemsNamed(QStringLiteral("txtPagina"))[0].rect.top() - (18 + 10 * 25.4 / 96 + 2)) <
            1e-9);
}

void TestListPrint::textsPrintLiterally()
{
    // Leading and trailing blanks, an empty line, bracketed words and an accented letter must all
    // come back unchanged.
    const QStringList lines{QStringLiteral("  ROSSI [DATE] è  "), QString(), QStringLiteral("x")};
    const PageModel model = listprint::layoutList(QStringLiteral(" [Titolo] "), lines, kDate);
    QCOMPARE(model.textsOf(QStringLiteral("txtRiepilogo")), lines);
    QCOMPARE(model.textsOf(QStringLiteral("txtTitolo")), QStringList{QStringLiteral(" [Titolo] ")});
}

// A whole-session ranking is printed page by page: counting the pages reads no
// line, and making a page reads exactly the lines it shows.
void TestListPrint::pagedLayoutAsksOnlyForItsPageLines()
{
    // 500 lines give well over three pages, so page 2 is a continuation page that starts in the
    // middle of the list.
    const QStringList lines = numbered(500);
    QList<qsizetype> asked;
    // PrintLines pairs a line count with a getter; this getter records every index it is asked
    // for.
    const listprint::PrintLines source{lines.size(), [&](qsizetype i) {
                                           asked.append(i);
                                           return lines.at(i);
                                       }};
    const PageModel paged = listprint::layoutListPaged(QStringLiteral("Titolo"), source, kDate);
    const PageModel whole = listprint::layoutList(QStringLiteral("Titolo"), lines, kDate);
    QCOMPARE(paged.pageCount(), whole.pages.size());
    QVERIFY(paged.pageCount() > 3);
    // Neither building the paged model nor counting its pages may call the getter.
    QVERIFY(asked.isEmpty());

    const qsizetype k = 2;
    // page(k) builds page k on demand; only now is the getter called, once for each line shown on
    // that page.
    const Page page = paged.page(k);
    QStringList shown;
    for (const PageItem &item : page.items)
        if (item.name == QLatin1String("txtRiepilogo"))
            shown.append(item.text);
    QStringList expected;
    for (const PageItem &item : whole.itemsNamed(k, QStringLiteral("txtRiepilogo")))
        expected.append(item.text);
    QCOMPARE(shown, expected);
    QCOMPARE(asked.size(), shown.size());
    QCOMPARE(lines.at(asked.first()), shown.first());
    QCOMPARE(lines.at(asked.last()), shown.last());
}

void TestListPrint::printsThroughServiceWithTodaysDate()
{
    // The TestApp clock, not kDate, supplies the printed date.
    TestApp t;
    t.clock().date = QDate(2031, 1, 2);
    QVERIFY(listprint::printList(t.app(), nullptr, listprint::alphabeticalReportName(), QStringLiteral("T"),
                                 numbered(2)));
    QCOMPARE(t.print().printed().size(), 1);
    const FakePrintService::Job job = t.print().printed().first();
    // The job title comes from the report name, not from the title passed to printList.
    QCOMPARE(job.title, QStringLiteral("Graduatoria alfabetica"));
    QCOMPARE(job.pages.textsOf(QStringLiteral("txtPagina")),
             QStringList{QStringLiteral("Stampa eseguita in data 02/01/2031")});
    QCOMPARE(job.pages.textsOf(QStringLiteral("txtRiepilogo")), numbered(2));
}

void TestListPrint::cancelledDialogPrintsNothing()
{
    TestApp t;
    t.print().acceptDialog = false;
    // printList returns false when the print dialog is refused; the dialog is shown once and no
    // job is queued.
    QVERIFY(!listprint::printList(t.app(), nullptr, listprint::meritReportName(), QStringLiteral("T"),
                                  numbered(2)));
    QCOMPARE(t.print().dialogsShown, 1);
    QVERIFY(t.print().jobs.isEmpty());
}

void TestListPrint::pdfSmoke()
{
    TestApp t;
    t.clock().date = QDate(2024, 6, 15);
    QStringList lines = numbered(130, QStringLiteral("CANDIDATO"));
    // A line far wider than the box: cut at 273 mm (about 161 characters at 8 pt).
    lines[5] = QStringLiteral("LUNGA") + QString(200, u'x') + QStringLiteral("CODA");
    QVERIFY(listprint::printList(t.app(), nullptr, listprint::meritReportName(),
                                 QStringLiteral("Graduatoria di merito Prova"),
                                 listprint::rankingLines(lines, QStringLiteral("130"))));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    QVERIFY(FakePrintService::renderPdf(t.print().printed().first(), pdf));
    const QString text = FakePrintService::pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
    // The text has a form feed between pages and may leave an empty piece after the last one,
    // which is dropped before counting.
    QStringList pages = text.split(u'\f');
    if (pages.last().trimmed().isEmpty())
        pages.removeLast();
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].contains(QStringLiteral("Graduatoria di merito Prova")));
    QVERIFY(!pages[1].contains(QStringLiteral("Graduatoria di merito Prova")));
    QVERIFY(!pages[2].contains(QStringLiteral("Graduatoria di merito Prova")));
    QVERIFY(pages[0].contains(QStringLiteral("CANDIDATO 00001")));
    QVERIFY(pages[1].contains(QStringLiteral("CANDIDATO 00054")));
    QVERIFY(pages[2].contains(QStringLiteral("CANDIDATO 00130")));
    QVERIFY(pages[2].contains(QStringLiteral("TOTALE CANDIDATI:           130")));
    QVERIFY(pages[2].contains(QStringLiteral("- - - - - - - - - - - - - - - -")));
    // The date bar is printed once in the whole document, on the last page.
    QCOMPARE(text.count(QStringLiteral("Stampa eseguita in data 15/06/2024")), 1);
    QVERIFY(pages[2].contains(QStringLiteral("Stampa eseguita in data 15/06/2024")));
    QVERIFY(text.contains(QStringLiteral("LUNGAxxxx")));
    QVERIFY(!text.contains(QStringLiteral("CODA")));
    const QRegularExpressionMatch cut = QRegularExpression(QStringLiteral("LUNGA(x+)")).match(text);
    QVERIFY(cut.hasMatch());
    // The run of x characters kept must be close to what the box width allows; the bounds leave
    // room for font metrics.
    QVERIFY2(cut.captured(1).size() > 150 && cut.captured(1).size() < 162, qPrintable(cut.captured(1)));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Waits up to 30 seconds; if pdfinfo cannot start, the output is empty and the checks below
    // fail.
    info.waitForFinished(30000);
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    // 842 by 595 points is A4 landscape; the second check finds the report name in the PDF
    // metadata.
    QVERIFY2(infoText.contains(QStringLiteral("842 x 595 pts (A4)")), qPrintable(infoText));
    QVERIFY2(infoText.contains(QStringLiteral("Graduatoria di merito")), qPrintable(infoText));
}

SINTAREL_TEST_MAIN(TestListPrint)
#include "tst_listprint.moc"
