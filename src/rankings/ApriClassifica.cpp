/*
 * Lets the user pick a stored session and open one of its rankings or a test's outcome, with three
 * ranking options kept in the data folder. The constructor places every widget at fixed
 * coordinates on the panel and wires its signals. FormShow then refills the session list, enables
 * the final-ranking and outcome buttons from the selected session's rules, and shows the saved
 * options without saving them again. Each ranking button goes through openRanking, which checks
 * the list and the selection, records the session path and runs the matching window modally with
 * the options as they are checked at that moment. Closing returns to the start window.
 */
#include "rankings/ApriClassifica.h"

#include "archive/SessionList.h"
#include "archive/catalogue.h"
#include "common/Fonts.h"
#include "common/ImageButton.h"
#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/Services.h"
#include "common/SvgPicture.h"
#include "common/TextPlate.h"
#include "help/HelpActions.h"
#include "rankings/Classifica.h"
#include "rankings/EsitoProva.h"
#include "rankings/ExpClassifica.h"
#include "rankings/GraduatoriaFinale.h"
#include "session/competitionstore.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace
{
// Builds one of the large bar buttons of the bottom rows with the shared look and 12-point words;
// the caller names it, words it and places it, and connects its click itself.
ImageButton *barButton(QWidget *parent, const char *name, const QString &words, const QRect &geometry)
{
    auto *b = new ImageButton(QString::fromLatin1(name), parent);
    b->setLook(ImageButton::Look::Bar);
    b->setWords(words);
    b->setWordsPointSize(12);
    b->setGeometry(geometry);
    return b;
}
} // namespace

TfrmApriClassifica::TfrmApriClassifica(Services &services)
    : FullScreenWindow(services, QStringLiteral("frmApriClassifica"),
                       QStringLiteral(" Sintarel - Visualizzazione graduatorie"), QColor(0x42, 0x7A, 0xA8),
                       Qt::white)
{
    // Every widget is a child of the panel at fixed pixel coordinates; the instructions, the list,
    // its count label and the option plate share the span from x 150 to 845.
    QWidget *p = panel();
    icoIstruzioni = new SvgPicture(QStringLiteral("icoIstruzioni"),
                                   QStringLiteral(":/pictures/classifica_banner.svg"), p);
    icoIstruzioni->setAccessibleName(QStringLiteral("VISUALIZZAZIONE GRADUATORIE"));
    icoIstruzioni->setGeometry(60, 16, 875, 110);

    lblIstruzioni =
        new QLabel(QStringLiteral("Selezionare la sessione nell'elenco sottostante e premere il pulsante "
                                  "corrispondente al tipo di graduatoria da visualizzare."),
                   p);
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setFont(fonts::verdana(12));
    textplate::put(lblIstruzioni, Qt::darkGreen);
    lblIstruzioni->setWordWrap(true);
    lblIstruzioni->setGeometry(150, 132, 695, 52);

    imgGuida = new ImageButton(QStringLiteral("imgGuida"), p);
    imgGuida->setPicture(QStringLiteral(":/pictures/guida.svg"));
    imgGuida->setAccessibleName(QStringLiteral("Guida"));
    imgGuida->setGeometry(860, 138, 42, 42);

    // makeSessionListBox only builds the list; fillSessionList fills it at each showing, so it is
    // empty here.
    lstFiles = makeSessionListBox(p);
    lstFiles->setGeometry(150, 190, 695, 236);

    // A placeholder count: fillSessionList receives this label together with the list at each
    // showing.
    lblCreati = new QLabel(QStringLiteral("Sono state create 0 sessioni."), p);
    lblCreati->setObjectName(QStringLiteral("lblCreati"));
    lblCreati->setFont(fonts::verdana(12));
    textplate::put(lblCreati, Qt::darkGreen);
    lblCreati->setGeometry(150, 430, 695, 26);

    // The options share one pale plate, so their words read over the gradient.
    textplate::behind(p, QRect(150, 460, 695, 80));
    // All three boxes share one colour, the dark green that textplate adjusts for the plate behind
    // them.
    const QColor optionColour = textplate::onPlate(Qt::darkGreen);
    // The boxes stand 24 px apart from y 464 and end at 536, inside the plate that spans 460 to
    // 540, 6 px in from each of its sides.
    const auto option = [p, optionColour](const char *name, const QString &words, int y) {
        auto *box = new QCheckBox(words, p);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(words);
        box->setFont(fonts::verdana(11));
        box->setStyleSheet(QStringLiteral("color: %1;").arg(optionColour.name()));
        box->setGeometry(156, y, 683, 24);
        return box;
    };
    chkPiuGiovane = option("chkPiuGiovane",
                           QStringLiteral("A parità di punteggio precede il candidato più giovane"), 464);
    chkExAequo =
        option("chkExAequo", QStringLiteral("Stessa posizione a parità di punteggio (ex aequo)"), 488);
    chkPubblicazione =
        option("chkPubblicazione",
               QStringLiteral("Stampa per la pubblicazione: solo posizione, candidato e punteggio"), 512);

    btnAnnulla = barButton(p, "btnAnnulla", QStringLiteral("Annulla"), QRect(60, 570, 270, 54));
    btnExcel = barButton(p, "btnExcel", QStringLiteral("Graduatoria di merito"), QRect(362, 570, 270, 54));
    btnApri = barButton(p, "btnApri", QStringLiteral("Graduatoria alfabetica"), QRect(665, 570, 270, 54));
    btnEsito = barButton(p, "btnEsito", QStringLiteral("Esito della prova"), QRect(362, 632, 270, 54));
    connect(btnEsito, &ImageButton::clicked, this, &TfrmApriClassifica::btnEsitoClick);

    btnFinale = barButton(p, "btnFinale", QStringLiteral("Graduatoria finale"), QRect(665, 632, 270, 54));
    connect(btnFinale, &ImageButton::clicked, this, &TfrmApriClassifica::btnFinaleClick);
    // Changing the selected session re-reads its rules and enables or disables the final-ranking
    // and outcome buttons.
    connect(lstFiles, &QListWidget::itemSelectionChanged, this, &TfrmApriClassifica::showRulesState);

    connect(btnAnnulla, &ImageButton::clicked, this, &TfrmApriClassifica::btnAnnullaClick);
    connect(btnExcel, &ImageButton::clicked, this, &TfrmApriClassifica::btnExcelClick);
    connect(btnApri, &ImageButton::clicked, this, &TfrmApriClassifica::btnApriClick);
    connect(imgGuida, &ImageButton::clicked, this, &TfrmApriClassifica::imgGuidaClick);
    // F1 opens the same help topic as clicking the guide picture.
    imgGuida->addShortcut(Qt::Key_F1);
    // Toggling any of the three boxes, on or off, saves all three at once.
    for (QCheckBox *box : {chkPiuGiovane, chkExAequo, chkPubblicazione})
        connect(box, &QCheckBox::toggled, this, &TfrmApriClassifica::optionToggled);
}

void TfrmApriClassifica::FormShow()
{
    m_sessionPath.clear();
    fillSessionList(lstFiles, lblCreati, services().dataFolder);
    // The button state is worked out after the list is refilled, so it matches what the new list
    // has selected; with nothing selected both rule buttons are disabled.
    showRulesState();
    // The saved options are read at every showing, so choices saved in an earlier showing
    // reappear.
    const RankingOptions options = RankingOptions::load(services().dataFolder);
    // Showing the saved options is no change to save.
    const QSignalBlocker a(chkPiuGiovane), b(chkExAequo), c(chkPubblicazione);
    chkPiuGiovane->setChecked(options.youngerFirst);
    chkExAequo->setChecked(options.exAequo);
    chkPubblicazione->setChecked(options.publication);
}

// Reads the three boxes as they stand now; it is called for each save and each time a ranking
// opens, so every window gets the options current at its opening.
RankingOptions TfrmApriClassifica::checkedOptions() const
{
    RankingOptions options;
    options.youngerFirst = chkPiuGiovane->isChecked();
    options.exAequo = chkExAequo->isChecked();
    options.publication = chkPubblicazione->isChecked();
    return options;
}

// Saves the full set rather than the box that changed, so the stored options match all three
// boxes.
void TfrmApriClassifica::optionToggled()
{
    // A folder that cannot be written keeps the choice for this showing only.
    checkedOptions().save(services().dataFolder);
}

void TfrmApriClassifica::btnExcelClick()
{
    // The three ranking buttons differ only in the kind passed to openRanking.
    openRanking(Ranking::Merit);
}

void TfrmApriClassifica::btnApriClick()
{
    openRanking(Ranking::Alphabetical);
}

void TfrmApriClassifica::btnFinaleClick()
{
    openRanking(Ranking::Final);
}

// The final ranking and a test's outcome need the competition's rules; a rules
// file that is refused still enables them, so their windows can say why.
void TfrmApriClassifica::showRulesState()
{
    // With nothing selected both buttons stay disabled.
    QListWidgetItem *item = selectedEntry(lstFiles);
    bool rules = false;
    if (item) {
        QString problem;
        try {
            // The buttons are enabled when the rules load, or when loading fails with a stated
            // problem; when loadRules yields neither rules nor a problem, they stay disabled.
            rules = competitionstore::loadRules(catalogue::sessionPath(services().dataFolder, item->text()),
                                                &problem) ||
                    !problem.isEmpty();
        } catch (const SintarelError &) {
            // A session that cannot be read at all disables both buttons.
            rules = false;
        }
    }
    btnFinale->setEnabled(rules);
    btnEsito->setEnabled(rules);
}

void TfrmApriClassifica::openRanking(Ranking kind)
{
    // An empty list and a list with no selection get different warnings, checked in that order.
    if (lstFiles->count() == 0) {
        services().messages.warning(this,
                                    QStringLiteral("Attenzione: l'elenco non contiene nessuna sessione."));
        return;
    }
    QListWidgetItem *item = selectedEntry(lstFiles);
    if (!item) {
        services().messages.warning(this,
                                    QStringLiteral("Attenzione: selezionare la sessione dall'elenco prima di "
                                                   "premere il pulsante per visualizzare la graduatoria "
                                                   "corrispondente."));
        return;
    }
    // The path is recorded before the window opens, so sessionPath() reports it while the ranking
    // is shown and after it closes.
    m_sessionPath = catalogue::sessionPath(services().dataFolder, item->text());
    const QString session = catalogue::sessionName(item->text());
    // Each window is a local object run with exec(), so it is modal and destroyed when the user
    // closes it. The final ranking takes the session name in its constructor; the other two get
    // their titles set here.
    if (kind == Ranking::Final) {
        TfrmGraduatoriaFinale frmGraduatoriaFinale(services(), session, this);
        frmGraduatoriaFinale.setOptions(checkedOptions());
        frmGraduatoriaFinale.setSessionPath(m_sessionPath);
        frmGraduatoriaFinale.exec();
    } else if (kind == Ranking::Merit) {
        TfrmExpClassifica frmExpClassifica(services(), this);
        frmExpClassifica.setOptions(checkedOptions());
        frmExpClassifica.setSessionPath(m_sessionPath);
        frmExpClassifica.titClassifica->setText(QStringLiteral("Graduatoria di merito ") + session);
        frmExpClassifica.exec();
    } else {
        TfrmClassifica frmClassifica(services(), this);
        frmClassifica.setOptions(checkedOptions());
        frmClassifica.setSessionPath(m_sessionPath);
        frmClassifica.titClassifica->setText(QStringLiteral("Graduatoria alfabetica ") + session);
        frmClassifica.exec();
    }
}

void TfrmApriClassifica::btnEsitoClick()
{
    // With no selection the click does nothing; showRulesState keeps this button disabled in that
    // case anyway.
    QListWidgetItem *item = selectedEntry(lstFiles);
    if (!item)
        return;
    m_sessionPath = catalogue::sessionPath(services().dataFolder, item->text());
    // openFor reads the rules, asks for the test, shows its outcome and reports any problem
    // itself.
    TfrmEsitoProva::openFor(services(), this, m_sessionPath, catalogue::sessionName(item->text()));
}

void TfrmApriClassifica::imgGuidaClick()
{
    help::openTopic(services(), this, QStringLiteral("Visualizzazione graduatorie"));
}

void TfrmApriClassifica::btnAnnullaClick()
{
    close();
}

void TfrmApriClassifica::FormClose()
{
    // The start window is brought up before this one is hidden.
    services().navigator.showStart();
    hide();
}
