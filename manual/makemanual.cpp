// Writes the user manual "Guida.pdf": a title page, a contents page and one
// chapter per help topic, with pictures of the program's own windows.
// Usage: sintarel_manual <output.pdf>

#include "screens.h"

#include "help/helptopics.h"
#include "help/maker.h"
#include "shell/SintarelApplication.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{

// Used three ways: as the PDF's title metadata, on the title page, and in the running head of
// every page after it.
const QString kManualTitle = QStringLiteral("Guida all'utilizzo del software");
// The blue is used for titles, the grey for chapter labels, introductions, captions, the running
// head and page numbers.
const QColor kBlue(0x1F, 0x3F, 0x66);
const QColor kGrey(0x66, 0x70, 0x7A);

// picture is the key into the map of images that main loads. caption is printed under the image
// after "Figura N.".
struct Figure {
    QString picture;
    QString caption;
};

// A chapter: its topic, where its help is shown, and the pictures that follow
// some of its paragraphs.
struct Chapter {
    // May be null when find has no topic of that title; buildBody skips such a chapter and it gets
    // no chapter number.
    const helptopics::Topic *topic;
    QString shownBy;
    // Keys are help paragraph numbers, the same numbers passed to helptopics::paragraph. A key
    // that is not among the topic's paragraphs never shows its figures.
    QMap<int, QList<Figure>> figuresAfter; // paragraph number -> figures
};

// Builds a fresh list on each call. The list's order is the order of the chapters and of their
// numbers in the manual.
QList<Chapter> chapters()
{
    using helptopics::find;
    return {
        {find(helptopics::startTitle()),
         QStringLiteral("Questo argomento compare premendo l'icona della guida nella schermata di avvio."),
         {{2, {{QStringLiteral("avvio"), QStringLiteral("La schermata di avvio del programma.")}}},
          {17,
           {{QStringLiteral("login"),
             QStringLiteral("La finestra di accesso, che chiede la password all'avvio.")}}},
          {20,
           {{QStringLiteral("guida"),
             QStringLiteral("La finestra della guida in linea, aperta su questo argomento.")},
            {QStringLiteral("info"), QStringLiteral("La finestra delle informazioni sul programma.")},
            {QStringLiteral("splash"),
             QStringLiteral("La finestra di presentazione, con il sito del produttore.")}}}}},
        {find(helptopics::sessionTitle()),
         QStringLiteral(
             "Questo argomento compare premendo l'icona della guida nella finestra di creazione delle "
             "sessioni, nell'elenco delle sessioni e nella schermata di gestione della sessione."),
         {{3, {{QStringLiteral("crea"), QStringLiteral("La creazione di una nuova sessione d'esame.")}}},
          {5, {{QStringLiteral("elenco"), QStringLiteral("L'elenco delle sessioni d'esame create.")}}},
          {8,
           {{QStringLiteral("editor"),
             QStringLiteral("La schermata di gestione della sessione con la scheda di un candidato.")}}}}},
        {find(helptopics::rankingTitle()),
         QStringLiteral(
             "Questo argomento compare premendo l'icona della guida nella scelta della graduatoria, "
             "nella graduatoria alfabetica e nella graduatoria di merito."),
         {{14,
           {{QStringLiteral("selezione"),
             QStringLiteral("La scelta della sessione e del tipo di graduatoria.")},
            {QStringLiteral("merito"),
             QStringLiteral("La graduatoria di merito di una sessione d'esame.")}}}}},
        {find(helptopics::exportTitle()),
         QStringLiteral(
             "Questo argomento compare premendo l'icona della guida nella finestra di esportazione "
             "dell'archivio."),
         {{22,
           {{QStringLiteral("export"),
             QStringLiteral("La finestra di esportazione dell'archivio in Excel.")}}}}},
        {find(helptopics::backupTitle()),
         QStringLiteral("Questo argomento compare premendo il pulsante Guida nella finestra delle copie di "
                        "sicurezza."),
         {}},
        {find(helptopics::finalRankingTitle()),
         QStringLiteral(
             "Questo argomento compare premendo l'icona della guida nella graduatoria finale di un "
             "concorso."),
         {}},
        {find(helptopics::rulesTitle()),
         QStringLiteral("Questo argomento compare premendo il pulsante Guida nella finestra delle regole del "
                        "concorso."),
         {{36,
           {{QStringLiteral("regole"),
             QStringLiteral("Le regole del concorso: due prove scritte e una prova orale.")}}}}},
    };
}

// Every text in the manual goes through here, so all of it shares the same family and letter
// spacing.
QFont font(qreal points, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    // Any letter spacing turns ligatures off, so "fi" is copied out of the PDF
    // as two letters rather than one ligature sign.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    return f;
}

// The chapters as one flowing document, each chapter starting a new page.
// Returns the heading block of each chapter.
QList<QTextBlock> buildBody(QTextDocument &doc, const QMap<QString, QImage> &pictures, qreal widthPx96)
{
    // One entry per chapter actually shown, in order; contentsPage takes its page numbers from
    // these blocks.
    QList<QTextBlock> headings;
    QTextCursor cursor(&doc);
    int figureNumber = 0;
    // A new document already holds one empty block, so the first call of newBlock formats that
    // block instead of inserting another. Without this the body would open with an empty
    // paragraph.
    bool firstBlock = true;

    auto newBlock = [&](const QTextBlockFormat &format, const QTextCharFormat &chars) {
        if (firstBlock) {
            cursor.setBlockFormat(format);
            cursor.setBlockCharFormat(chars);
            firstBlock = false;
        } else {
            cursor.insertBlock(format, chars);
        }
    };

    QTextCharFormat body;
    body.setFont(font(11));
    QTextBlockFormat paragraph;
    paragraph.setAlignment(Qt::AlignJustify);
    paragraph.setBottomMargin(10);
    // Lines are set 125% apart, a little more open than the font's own line height.
    paragraph.setLineHeight(125, QTextBlockFormat::ProportionalHeight);

    int number = 0;
    for (const Chapter &chapter : chapters()) {
        // A missing topic does not take a chapter number, so "Capitolo N" stays consecutive and
        // matches the contents page, which counts the same headings.
        if (!chapter.topic)
            continue;
        ++number;
        // Every chapter after the first starts a new page; the first already sits at the top of
        // the first body page, so a break there would leave a blank page.
        QTextBlockFormat heading;
        if (number > 1) // the first page of the body is already a new page
            heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        heading.setBottomMargin(4);
        QTextCharFormat small;
        small.setFont(font(11, true));
        small.setForeground(kGrey);
        newBlock(heading, small);
        cursor.insertText(QStringLiteral("Capitolo %1").arg(number));
        // contentsPage reads the chapter title from the block right after this one, so the title
        // block must stay next.
        headings.append(cursor.block());

        QTextBlockFormat title;
        title.setBottomMargin(14);
        QTextCharFormat big;
        big.setFont(font(20, true));
        big.setForeground(kBlue);
        newBlock(title, big);
        cursor.insertText(chapter.topic->title);

        QTextBlockFormat intro = paragraph;
        intro.setBottomMargin(16);
        QTextCharFormat introChars;
        introChars.setFont(font(10, false, true));
        introChars.setForeground(kGrey);
        newBlock(intro, introChars);
        cursor.insertText(chapter.shownBy);

        // Paragraphs first to last inclusive, then the topic's added one if it is positive. For
        // example, first 4, last 6 and added 40 give 4, 5, 6, 40.
        QList<int> numbers;
        for (int n = chapter.topic->first; n <= chapter.topic->last; ++n)
            numbers.append(n);
        if (chapter.topic->added > 0)
            numbers.append(chapter.topic->added);
        for (const int n : numbers) {
            newBlock(paragraph, body);
            cursor.insertText(helptopics::paragraph(n));
            for (const Figure &figure : chapter.figuresAfter.value(n)) {
                const QImage image = pictures.value(figure.picture);
                // A picture that was not taken is skipped before the figure number advances, so
                // the figures stay numbered 1, 2, 3 without gaps.
                if (image.isNull())
                    continue;
                ++figureNumber;
                const QString name = QStringLiteral("manual://%1").arg(figure.picture);
                // The image is stored under a name made from the picture key, and the image format
                // below refers to it by that name.
                doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
                // Wide windows across the text, dialogs at their own proportion.
                const qreal width = std::min(widthPx96, image.width() * 0.9);
                // Width is 90% of the grab's pixel width, capped at the text width. A 1280 by 1024
                // window against a text width of about 627 px gives 627 by about 502.
                QTextBlockFormat centred;
                centred.setAlignment(Qt::AlignHCenter);
                centred.setTopMargin(6);
                centred.setNonBreakableLines(true);
                newBlock(centred, body);
                QTextImageFormat picture;
                picture.setName(name);
                picture.setWidth(width);
                picture.setHeight(width * image.height() / image.width());
                cursor.insertImage(picture);

                QTextBlockFormat caption = centred;
                caption.setTopMargin(4);
                caption.setBottomMargin(16);
                QTextCharFormat captionChars;
                captionChars.setFont(font(9.5, false, true));
                captionChars.setForeground(kGrey);
                newBlock(caption, captionChars);
                // Figure numbers run through the whole manual, not per chapter.
                cursor.insertText(QStringLiteral("Figura %1. %2").arg(figureNumber).arg(figure.caption));
            }
        }
    }
    return headings;
}

// A block that a page break would split starts the next page instead: the layout
// draws every line of a block on each page the block touches, those of the other
// page clipped out of sight yet still in the PDF's text, where a reader who copies
// or searches would meet them twice.
void keepBlocksWhole(QTextDocument &doc, qreal pageHeight)
{
    // Runs after the body is built, so every block already has its final text and format.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout *lines = b.layout();
        // Asking for the bounding rect forces the layout, so the line positions read below are
        // current.
        doc.documentLayout()->blockBoundingRect(b); // lays the block out
        if (!lines || lines->lineCount() == 0)
            continue;
        const QTextLine last = lines->lineAt(lines->lineCount() - 1);
        // Positions are in document coordinates, so dividing by the page height gives the page
        // index: 0 for the first body page.
        const qreal top = lines->position().y() + lines->lineAt(0).y();
        const qreal bottom = lines->position().y() + last.y() + last.height();
        // Two kinds of block are left alone: one taller than a page, which must split anyway, and
        // one whose top and bottom fall on the same page. The half pixel keeps a block that ends
        // exactly on a page boundary on its own page. With a page height of 2917, a block from
        // 2800 to 2950 spans pages 0 and 1 and gets a break.
        if (bottom - top >= pageHeight || int(top / pageHeight) == int((bottom - 0.5) / pageHeight))
            continue;
        QTextBlockFormat format = b.blockFormat();
        // The break is added to the block's existing policy, so a chapter heading's break is kept.
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).setBlockFormat(format);
    }
}

class ManualWriter
{
public:
    // At 300 dpi all lengths are device pixels, about 11.81 per millimetre. The zero margins make
    // m_page the whole A4 sheet. The body keeps 22 mm at each side and 25 mm at top and bottom.
    explicit ManualWriter(const QString &path) : m_writer(path)
    {
        m_writer.setResolution(300);
        m_writer.setPageSize(QPageSize(QPageSize::A4));
        m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        m_writer.setTitle(QStringLiteral("Sintarel - ") + kManualTitle);
        m_writer.setCreator(QStringLiteral("Sintarel"));
        m_page = QRectF(0, 0, m_writer.width(), m_writer.height());
        const qreal mm = m_writer.resolution() / 25.4;
        m_body = m_page.adjusted(22 * mm, 25 * mm, -22 * mm, -25 * mm);
    }

    bool write(const QMap<QString, QImage> &pictures)
    {
        QTextDocument doc;
        // The layout uses the writer's resolution, so text is measured as it will be printed and
        // the document's pixels match those of m_body.
        doc.documentLayout()->setPaintDevice(&m_writer);
        doc.setDocumentMargin(0);
        // The document paginates at the body's height. Drawing page i by shifting i body heights
        // up depends on this.
        doc.setPageSize(m_body.size());
        doc.setDefaultFont(font(11));
        // buildBody takes the text width in 96 dpi units; picture widths are set in the same
        // units.
        const QList<QTextBlock> headings =
            buildBody(doc, pictures, m_body.width() * 96.0 / m_writer.resolution());
        // The breaks must be added before pages are counted, since each break can push the rest of
        // the document down.
        keepBlocksWhole(doc, m_body.height());
        const int bodyPages = doc.pageCount();
        // The title page and the contents page come before the body, so body page 1 is page 3.
        const int total = 2 + bodyPages;

        QPainter p;
        if (!p.begin(&m_writer))
            return false;
        titlePage(p);
        m_writer.newPage();
        // The contents page is drawn before any body page, using the already finished layout to
        // know where each chapter lands.
        contentsPage(p, doc, headings, total);
        for (int i = 0; i < bodyPages; ++i) {
            m_writer.newPage();
            p.save();
            p.translate(m_body.topLeft());
            // Shifts body page i up into the body rectangle, so only that slice of the document
            // falls inside the clip below.
            p.translate(0, -i * m_body.height());
            // A hair short of the page: the first row of a picture pushed to the
            // next page would otherwise show at the foot of this one.
            doc.drawContents(&p, QRectF(0, i * m_body.height(), m_body.width(), m_body.height() - 2));
            p.restore();
            // Body page i (from 0) is printed as page 3 + i.
            furniture(p, 3 + i, total);
        }
        // A failure to finish the PDF shows here, and main then reports that it cannot write the
        // file.
        return p.end();
    }

private:
    qreal mm(qreal v) const { return v * m_writer.resolution() / 25.4; }

    void text(QPainter &p, const QRectF &r, const QFont &f, const QColor &c, const QString &s,
              int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap)
    {
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, flags, s);
    }

    void titlePage(QPainter &p)
    {
        // A light band across the full page width, behind the banner.
        const QRectF band(0, mm(70), m_page.width(), mm(52));
        p.fillRect(band, QColor(0xEE, 0xF4, 0xFA));
        QSvgRenderer banner(QStringLiteral(":/pictures/help_banner.svg"));
        if (banner.isValid()) {
            const qreal w = mm(150);
            // The banner's height is 90/630 of its width, so 150 mm across makes it about 21.4 mm
            // tall.
            banner.render(&p, QRectF((m_page.width() - w) / 2, mm(75), w, w * 90 / 630));
        }
        text(p, QRectF(m_body.left(), mm(140), m_body.width(), mm(20)), font(26, true), kBlue, kManualTitle);
        text(p, QRectF(m_body.left(), mm(160), m_body.width(), mm(30)), font(13), kGrey,
             QStringLiteral(
                 "Gestione dei candidati e delle sessioni d'esame,\nstampa delle graduatorie finali"));
        text(p, QRectF(m_body.left(), mm(230), m_body.width(), mm(40)), font(11), kGrey,
             QStringLiteral("Versione %1\n%2\n%3\n%4")
                 .arg(maker::version(), maker::name(), maker::webAddressShown(), maker::emailAddress()));
    }

    void contentsPage(QPainter &p, QTextDocument &doc, const QList<QTextBlock> &headings, int total)
    {
        text(p, QRectF(m_body.left(), m_body.top(), m_body.width(), mm(14)), font(20, true), kBlue,
             QStringLiteral("Indice"), Qt::AlignLeft | Qt::AlignTop);
        qreal y = m_body.top() + mm(22);
        const QList<Chapter> all = chapters();
        int number = 0;
        for (int i = 0; i < headings.size(); ++i) {
            // The page number comes from where the heading sits in the laid-out document. A top of
            // 3000 with a body height of 2917 is body page 1, printed as page 4.
            const qreal top = doc.documentLayout()->blockBoundingRect(headings[i]).top();
            const int page = 3 + int(top / m_body.height());
            const QString title = headings[i].next().text();
            // Counted like buildBody's chapter numbers, so each contents line matches its
            // "Capitolo N".
            ++number;
            const QRectF line(m_body.left(), y, m_body.width(), mm(9));
            text(p, line, font(12), Qt::black, QStringLiteral("%1.  %2").arg(number).arg(title),
                 Qt::AlignLeft | Qt::AlignVCenter);
            // Drawn into the same rectangle as the title, right-aligned, so the page number sits
            // at the line's end.
            text(p, line, font(12), Qt::black, QString::number(page), Qt::AlignRight | Qt::AlignVCenter);
            y += mm(11);
        }
        y += mm(10);
        text(p, QRectF(m_body.left(), y, m_body.width(), mm(60)), font(10.5), kGrey,
             QStringLiteral(
                 "Ogni capitolo riporta il testo di un argomento della guida in linea, lo stesso che "
                 "il programma mostra premendo l'icona della guida nelle sue finestre, accompagnato "
                 "dalle immagini delle schermate principali. Questo documento si trova nella "
                 "cartella del programma con il nome Guida.pdf e si apre anche dalla finestra della "
                 "guida, con il collegamento \"Visualizza guida in formato PDF\"."),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        // The contents page is page 2.
        furniture(p, 2, total);
    }

    // Running head and page number.
    void furniture(QPainter &p, int page, int total)
    {
        // The head sits 12 to 20 mm from the top, the rule at 21 mm, both above the body's 25 mm
        // margin; the foot sits inside the bottom margin.
        const QRectF head(m_body.left(), mm(12), m_body.width(), mm(8));
        text(p, head, font(8.5), kGrey, QStringLiteral("Sintarel - ") + kManualTitle,
             Qt::AlignLeft | Qt::AlignBottom);
        p.setPen(QPen(QColor(0xBF, 0xD8, 0xEF), mm(0.4)));
        p.drawLine(QPointF(m_body.left(), mm(21)), QPointF(m_body.right(), mm(21)));
        const QRectF foot(m_body.left(), m_page.height() - mm(18), m_body.width(), mm(8));
        text(p, foot, font(9), kGrey, QStringLiteral("Pagina %1 di %2").arg(page).arg(total),
             Qt::AlignHCenter | Qt::AlignVCenter);
    }

    QPdfWriter m_writer;
    QRectF m_page;
    QRectF m_body;
};

// The offscreen screen is 800 pixels square unless told otherwise: windows
// that fill the screen would be pictured cut. Give them a desktop's screen.
std::unique_ptr<QTemporaryFile> largerOffscreenScreen()
{
    // Only a run on the offscreen platform is changed; any other platform keeps its own screens.
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return nullptr;
    auto config =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/sintarel_screen_XXXXXX.json"));
    if (!config->open())
        return nullptr;
    config->write(R"({"windowFrameMargins": false, "screens": [{"name": "manual", "x": 0, "y": 0,)"
                  R"( "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 1}]})");
    config->flush();
    // Must run before the application object is made in main, since the platform is chosen when it
    // is created.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config->fileName()));
    return config;
}

} // namespace

int main(int argc, char *argv[])
{
    // Called before the application is built so the larger screen applies to it.
    const std::unique_ptr<QTemporaryFile> screenConfig = largerOffscreenScreen();
    SintarelApplication application(argc, argv);

    // The pictures are taken by a second run of this program, so a window that
    // crashes or waits for a user costs the pictures not yet taken, never the
    // manual.
    if (argc == 3 && qstrcmp(argv[1], "--pictures") == 0) {
        // The child only takes pictures into the given folder and exits; it never writes the
        // manual.
        screens::grabAll(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: sintarel_manual <output.pdf>\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);

    // If no temporary folder could be made, no child is started. Figures without a loaded picture
    // are then skipped by buildBody.
    QTemporaryDir pictureFolder;
    if (pictureFolder.isValid()) {
        QProcess pictures;
        pictures.setProcessChannelMode(QProcess::ForwardedChannels);
        pictures.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--pictures"), pictureFolder.path()});
        // After three minutes the child is killed and waited for; pictures it saved before then
        // are still loaded below.
        if (!pictures.waitForFinished(180000)) {
            std::fprintf(stderr, "manual: taking the pictures took too long\n");
            pictures.kill();
            pictures.waitForFinished();
        } else if (pictures.exitStatus() != QProcess::NormalExit || pictures.exitCode() != 0) {
            std::fprintf(stderr, "manual: taking the pictures stopped part way\n");
        }
    }
    const QMap<QString, QImage> pictures = screens::load(pictureFolder.path());

    // The PDF is written to a side file first, so a failed write leaves any earlier manual in
    // place.
    const QString partial = output + QStringLiteral(".part");
    {
        // The inner scope destroys the writer, ending its use of the file, before the side file is
        // renamed.
        ManualWriter writer(partial);
        if (!writer.write(pictures)) {
            std::fprintf(stderr, "manual: cannot write %s\n", qPrintable(partial));
            return 1;
        }
    }
    // QFile::rename does not replace an existing file, so the old manual is removed first.
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        std::fprintf(stderr, "manual: cannot write %s\n", qPrintable(output));
        return 1;
    }
    // The count is of pictures loaded; a picture not placed in any chapter is counted too.
    std::fprintf(stderr, "manual: %s written with %d pictures\n", qPrintable(output), int(pictures.size()));
    return 0;
}
