/*
 * Builds the window shared by the rankings. A panel of controls at fixed positions sits inside a
 * PanelHost that widens it with the screen, and width anchors move or stretch the controls to
 * match, all over a painted gradient. Find, print and PDF act on the lines of lstRecords; print
 * and PDF take the publication lines instead when the options ask for publication. The selected
 * line is copied into lblSelezionato by following the list's selection model, and that model is
 * followed again whenever the view replaces it. Subclasses fill the list in FormShow and tidy up
 * in FormClose.
 */
#include "rankings/RankingWindow.h"

#include "archive/sessionfile.h"
#include "common/BusyCursor.h"
#include "common/FileDialogs.h"
#include "common/Fonts.h"
#include "common/FullScreenWindow.h"
#include "common/Gradient.h"
#include "common/ImageButton.h"
#include "common/Messages.h"
#include "common/PanelHost.h"
#include "common/PushButton.h"
#include "common/ScrollBars.h"
#include "common/Services.h"
#include "common/SvgPicture.h"
#include "common/TextPlate.h"
#include "common/clock.h"
#include "common/text.h"
#include "help/HelpActions.h"
#include "printouts/ListPrint.h"
#include "printouts/SheetProgress.h"
#include "printouts/listprintout.h"
#include "printouts/pagemodel.h"
#include "rankings/LineList.h"
#include "rankings/rankingpdf.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>

namespace
{
const QColor kSteelBlue(0x46, 0x82, 0xB4);
const QColor kMaroon(0x80, 0x00, 0x00);

// Only turns the Latin-1 object name into a QString for makePushButton, so the calls below can
// pass plain literals.
QPushButton *button(QWidget *parent, const char *name, const QString &words, const QRect &geometry)
{
    return makePushButton(parent, QString::fromLatin1(name), words, geometry);
}
} // namespace

RankingWindow::RankingWindow(Services &services, const QString &objectName, const QString &caption,
                             QWidget *parent)
    : QDialog(parent), m_services(services), m_panel(new QWidget(this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setModal(true);
    setMinimumSize(640, 480);
    m_panel->setObjectName(QStringLiteral("panContenuto"));
    // Every geometry set below is in this base panel size; the PanelHost created later widens the
    // panel, and placeByWidth shifts the controls from these positions.
    m_panel->resize(FullScreenWindow::kPanelSize);
    QWidget *p = m_panel;

    imgLogo =
        new SvgPicture(QStringLiteral("imgLogo"), QStringLiteral(":/pictures/classifica_diploma.svg"), p);
    imgLogo->setGeometry(10, 8, 100, 100);

    titClassifica = new QLabel(QStringLiteral("- - -"), p);
    titClassifica->setObjectName(QStringLiteral("titClassifica"));
    titClassifica->setFont(fonts::verdana(12, true));
    textplate::put(titClassifica, kMaroon);
    titClassifica->setGeometry(120, 10, 800, 28);

    imgGuida = new ImageButton(QStringLiteral("imgGuida"), p);
    imgGuida->setPicture(QStringLiteral(":/pictures/guida.svg"));
    imgGuida->setAccessibleName(QStringLiteral("Guida"));
    imgGuida->setGeometry(943, 8, 42, 42);

    icoIstruzioni = new SvgPicture(QStringLiteral("icoIstruzioni"),
                                   QStringLiteral(":/pictures/classifica_istruzioni.svg"), p);
    icoIstruzioni->setGeometry(120, 42, 800, 64);

    imgLente =
        new SvgPicture(QStringLiteral("imgLente"), QStringLiteral(":/pictures/classifica_lente.svg"), p);
    imgLente->setGeometry(120, 114, 36, 36);

    txtTrova = new QLineEdit(p);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setFont(fonts::verdana(12, true));
    txtTrova->setAccessibleName(QStringLiteral("Testo da cercare"));
    txtTrova->setGeometry(162, 116, 620, 32);

    btnTrova = button(p, "btnTrova", QStringLiteral("Trova"), QRect(792, 116, 128, 32));

    lstRecords = new LineListView(QStringLiteral("lstRecords"), p);
    lstRecords->setAccessibleName(QStringLiteral("Graduatoria"));
    lstRecords->setGeometry(10, 160, 975, 384);
    scrollbars::makePlain(lstRecords);

    lblAvviso = new QLabel(p);
    lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
    lblAvviso->setFont(fonts::verdana(10, true));
    textplate::put(lblAvviso, kMaroon);
    lblAvviso->setGeometry(10, 546, 975, 26);
    // Starts hidden; setNotice shows it only when it is given non-empty text.
    lblAvviso->hide();

    lblSelezionato = new QLabel(p);
    lblSelezionato->setObjectName(QStringLiteral("lblSelezionato"));
    lblSelezionato->setFont(fonts::verdana(14, true));
    textplate::put(lblSelezionato, QColor(0x12, 0x35, 0x5B));
    lblSelezionato->setAccessibleDescription(QStringLiteral("Candidato selezionato"));
    lblSelezionato->setGeometry(10, 576, 975, 40);

    infIntervallo = new QLabel(QStringLiteral("Totale candidati:"), p);
    infIntervallo->setObjectName(QStringLiteral("infIntervallo"));
    infIntervallo->setFont(fonts::verdana(12, true));
    infIntervallo->setGeometry(10, 624, 190, 28);

    lblTotConcorrenti = new QLabel(QStringLiteral("0"), p);
    lblTotConcorrenti->setObjectName(QStringLiteral("lblTotConcorrenti"));
    lblTotConcorrenti->setFont(fonts::verdana(12, true));
    lblTotConcorrenti->setStyleSheet(QStringLiteral("color: #800000;"));
    lblTotConcorrenti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotConcorrenti->setGeometry(200, 624, 90, 28);

    btnSalvaPdf = button(p, "btnSalvaPdf", QStringLiteral("Salva PDF"), QRect(455, 622, 150, 36));
    btnStampa = button(p, "btnStampa", QStringLiteral("Stampa graduatoria"), QRect(615, 622, 210, 36));
    btnEsci = button(p, "btnEsci", QStringLiteral("Esci"), QRect(835, 622, 150, 36));

    connect(btnTrova, &QPushButton::clicked, this, &RankingWindow::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &RankingWindow::btnStampaClick);
    connect(btnSalvaPdf, &QPushButton::clicked, this, &RankingWindow::btnSalvaPdfClick);
    connect(btnEsci, &QPushButton::clicked, this, &RankingWindow::btnEsciClick);
    connect(imgGuida, &ImageButton::clicked, this, &RankingWindow::imgGuidaClick);
    imgGuida->addShortcut(Qt::Key_F1);
    // Runs once for the view's current selection model. The connection after it makes it run again
    // each time the view's setSelectionModel announces a replacement, for example when a new model
    // is set.
    followSelection();
    connect(lstRecords, &LineListView::selectionModelReplaced, this, &RankingWindow::followSelection);

    // The panel widens with the screen until a whole line shows, scroll bar and frame included.
    m_host = new PanelHost(this, m_panel);
    // The width a whole line needs inside the list. With a frame of 1 pixel and a 16-pixel scroll
    // bar, for example, it is 1600 + 2 + 16 = 1618.
    const int lineView = LineListModel::kLineWidth + 2 * lstRecords->frameWidth() +
                         lstRecords->verticalScrollBar()->sizeHint().width();
    // The base panel width minus the list's base width of 975, plus that line width. With the
    // figures above the panel may grow by 1618 − 975 = 643 pixels beyond its base width.
    m_host->setWidestPanel(FullScreenWindow::kPanelSize.width() - lstRecords->width() + lineView);
    // Every resize of the panel reaches eventFilter, which lays the controls out again for the new
    // width.
    m_panel->installEventFilter(this);

    // Opens maximised; without a window manager nothing maximises it, so fill the screen.
    if (QScreen *s = parent ? parent->window()->screen() : screen())
        setGeometry(s->availableGeometry());
    // With a window manager the maximised state takes over; without one, the geometry set just
    // above already fills the available area.
    setWindowState(Qt::WindowMaximized);
}

void RankingWindow::btnTrovaClick()
{
    // rememberedSearch returns a reference the subclass keeps, so findText can update the stored
    // search text for this kind of window.
    lstRecords->findText(services().messages, this, txtTrova->text(), rememberedSearch());
}

void RankingWindow::btnStampaClick()
{
    // An empty list gets the warning before any confirmation is asked, and nothing is printed.
    if (lstRecords->count() == 0) {
        services().messages.warning(
            this, QStringLiteral(
                      "Operazione di stampa non applicabile: la graduatoria non contiene nessuna voce."));
        return;
    }
    if (!services().messages.confirm(this, QStringLiteral("Si vuole stampare la presente graduatoria?")))
        return;
    // The heading is the trimmed title. rankingLines joins the printed lines with the total shown
    // in lblTotConcorrenti.
    listprint::printList(services(), this, reportName(), text::trimmed(titClassifica->text()),
                         listprint::rankingLines(printedLines(), lblTotConcorrenti->text()));
}

listprint::PrintLines RankingWindow::printedLines() const
{
    // With the publication option the lines come from m_published, set through setPublished;
    // otherwise they come from the list. Either way the result is only valid while its table keeps
    // its lines.
    return m_options.publication ? printLinesOf(m_published) : lstRecords->printLines();
}

void RankingWindow::tellRolledBack(bool rolledBack)
{
    // Only a true flag shows the notice; false says nothing.
    if (rolledBack)
        services().messages.information(this, SessionFile::rollbackNotice());
}

void RankingWindow::setNotice(const QString &text)
{
    lblAvviso->setText(text);
    lblAvviso->setAccessibleName(text);
    // Empty text also hides the label, so setNotice(QString()) removes a notice.
    lblAvviso->setVisible(!text.isEmpty());
}

QString RankingWindow::chosenPdfPath(const QString &caption)
{
    // The same empty-list warning as printing. The empty path returned tells the caller to stop.
    if (lstRecords->count() == 0) {
        services().messages.warning(
            this, QStringLiteral(
                      "Operazione di stampa non applicabile: la graduatoria non contiene nessuna voce."));
        return QString();
    }
    const QString heading = text::trimmed(titClassifica->text());
    // The proposed file name comes from the documents folder and the trimmed heading.
    QString path = filedialogs::saveFile(this, caption,
                                         rankingpdf::proposedPath(filedialogs::documentsFolder(), heading),
                                         QStringLiteral("Documenti PDF (*.pdf)"));
    // A name typed without its extension gets the format's own.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // For example, "Graduatoria" becomes "Graduatoria.pdf", "x.txt" keeps its own suffix, and the
    // empty path of a cancelled dialog stays empty.
    return path;
}

void RankingWindow::tellNotSaved(const QString &path, const QString &reason)
{
    services().messages.warning(
        this,
        QStringLiteral("Impossibile salvare il file %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

void RankingWindow::btnSalvaPdfClick()
{
    const QString path = chosenPdfPath(QStringLiteral("Salva PDF"));
    if (path.isEmpty())
        return;
    const QString heading = text::trimmed(titClassifica->text());
    // The pages are laid out before the busy cursor and the progress appear. Today's date from the
    // services clock goes into the layout.
    const PageModel pages = listprint::layoutListPaged(
        heading, listprint::rankingLines(printedLines(), lblTotConcorrenti->text()),
        services().clock.today());
    QString reason;
    // The busy cursor and the progress live until the function returns, so they also cover the
    // message boxes shown after the save.
    const BusyCursor busy;
    SheetProgress progress(this, QStringLiteral("Salva PDF"), QStringLiteral("Salvataggio"));
    if (!rankingpdf::save(pages, path, reportName(), &reason, progress.callback())) {
        // A failed save with no reason is taken as cancelled from the progress and ends silently.
        // Any other failure reports its reason through tellNotSaved.
        if (reason.isEmpty()) // Annulla
            return;
        tellNotSaved(path, reason);
        return;
    }
    services().messages.information(this, QStringLiteral("Il file è stato salvato: ") +
                                              QDir::toNativeSeparators(path));
}

void RankingWindow::btnEsciClick()
{
    // close() leads to closeEvent, which accepts the close and calls FormClose.
    close();
}

void RankingWindow::imgGuidaClick()
{
    help::openTopic(services(), this, QStringLiteral("Visualizzazione graduatorie"));
}

void RankingWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Paints the whole dialog between steel blue and white; the panel and its controls are drawn
    // over it.
    paintVerticalGradient(p, rect(), kSteelBlue, Qt::white);
}

bool RankingWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the panel matter here. Every event still goes on to QDialog's own filter.
    if (watched == m_panel && event->type() == QEvent::Resize)
        placeByWidth();
    return QDialog::eventFilter(watched, event);
}

// The list and the selected line take the panel's extra width; the controls on
// the right keep their place at its right edge.
void RankingWindow::placeByWidth()
{
    // The anchors are registered once, on the first resize of the panel. Controls a subclass gives
    // to anchorLater before then are included; any given after that are never anchored.
    if (m_anchors.isEmpty()) {
        for (QWidget *w : {static_cast<QWidget *>(lstRecords), static_cast<QWidget *>(lblAvviso),
                           static_cast<QWidget *>(lblSelezionato)})
            m_anchors.anchor(w, WidthAnchors::Anchor::Stretch);
        for (QWidget *w : {static_cast<QWidget *>(imgGuida), static_cast<QWidget *>(btnSalvaPdf),
                           static_cast<QWidget *>(btnStampa), static_cast<QWidget *>(btnEsci)})
            m_anchors.anchor(w, WidthAnchors::Anchor::Right);
        for (const auto &[w, how] : std::as_const(m_laterAnchors))
            m_anchors.anchor(w, how);
    }
    // Passes the width beyond the base panel, for example 400 for a panel 400 pixels wider, to be
    // shared between the stretched controls and the right-anchored ones.
    m_anchors.apply(m_panel->width() - FullScreenWindow::kPanelSize.width());
}

// Arrows, clicks and the find all move the selection; a new list clears it. A
// model set on the view brings a new selection model, so this runs again then.
void RankingWindow::followSelection()
{
    // Old connections are dropped first. Otherwise a replaced model or selection model could keep
    // calling showSelection, or call it twice.
    for (const QMetaObject::Connection &c : std::as_const(m_selectionLinks))
        disconnect(c);
    m_selectionLinks.clear();
    if (QItemSelectionModel *selection = lstRecords->selectionModel()) {
        m_selectionLinks << connect(selection, &QItemSelectionModel::selectionChanged, this,
                                    &RankingWindow::showSelection)
                         << connect(selection, &QItemSelectionModel::currentChanged, this,
                                    &RankingWindow::showSelection);
    }
    // A reset or removed rows can take away the shown line without any selection signal. These
    // connections refresh the label then too.
    if (QAbstractItemModel *model = lstRecords->model()) {
        m_selectionLinks << connect(model, &QAbstractItemModel::modelReset, this,
                                    &RankingWindow::showSelection)
                         << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                    &RankingWindow::showSelection);
    }
    // Brings the label up to date at once, for example clearing it when a new model arrives with
    // nothing selected.
    showSelection();
}

void RankingWindow::showSelection()
{
    // The current line when it is selected, else the line selected some other way
    // (an assistive tool selects without moving the current line).
    QModelIndex shownIndex = lstRecords->currentIndex();
    if (!shownIndex.isValid() || !lstRecords->selectionModel()->isSelected(shownIndex)) {
        const QModelIndexList selected = lstRecords->selectionModel()->selectedIndexes();
        shownIndex = selected.isEmpty() ? QModelIndex() : selected.first();
    }
    const QString line =
        shownIndex.isValid() ? shownIndex.model()->data(shownIndex, Qt::DisplayRole).toString() : QString();
    // lines::selectionText turns the raw line into the label's text according to lineKind. An
    // empty line, meaning nothing is selected, goes through it as well.
    const QString shown = lines::selectionText(line, lineKind());
    // Skipping unchanged text avoids a repeated NameChanged event. One click fires both
    // currentChanged and selectionChanged, and a screen reader would otherwise hear the same
    // candidate twice.
    if (shown == lblSelezionato->text())
        return;
    lblSelezionato->setText(shown);
    // Its words are its accessible name: a screen reader hears the new candidate.
    QAccessibleEvent changed(lblSelezionato, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void RankingWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window. Only a
    // show made by the program calls FormShow to fill the list.
    if (!event->spontaneous())
        FormShow();
}

void RankingWindow::closeEvent(QCloseEvent *event)
{
    // Not QDialog's own: it would route through reject().
    event->accept();
    // Runs for every close that reaches this event, whether from Esci or from the close box.
    FormClose();
}

void RankingWindow::reject()
{
    // Escape does not close a ranking; its Esci button and close box do.
}
