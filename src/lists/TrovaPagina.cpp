/*
 * Searches the editor's session file with up to six text filters and lists the matching records,
 * in one window holding two full-size panels stacked over each other. panAvvio holds the filter
 * fields and Cerca. Cerca builds SearchFilters from the six fields in filters() order and runs the
 * search. On a complete result it fills the list and swaps panAvvio for panContainer, which holds
 * the result list, find, print and the record count. A double-click or Enter in the list recalls
 * the record with load taken from m_recallsIntoEditor, and the window then closes unless the
 * editor kept its unsaved edits.
 */
#include "lists/TrovaPagina.h"

#include "archive/fieldcaptions.h"
#include "common/BusyCursor.h"
#include "common/DataLabel.h"
#include "common/FocusWatcher.h"
#include "common/Fonts.h"
#include "common/Messages.h"
#include "common/Services.h"
#include "common/SvgPicture.h"
#include "common/TextPlate.h"
#include "common/text.h"
#include "lists/CandidateListView.h"
#include "lists/ListLook.h"
#include "lists/candidatelist.h"
#include "lists/filtermatch.h"
#include "printouts/ListPrint.h"
#include "printouts/listprintout.h"
#include "session/editorsession.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace
{
// The message shown when a search comes back incomplete.
const QString kAccesso = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.") +
                         QStringLiteral("\n\r\n\r") +
                         QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                        "installazione del programma.");
} // namespace

TfrmTrovaPagina::TfrmTrovaPagina(Services &services, EditorSession &session, QWidget *parent)
    : DialogWindow(services, QStringLiteral("frmTrovaPagina"), QStringLiteral(" Trova candidati in archivio"),
                   QSize(862, 560), QColor(0x46, 0x82, 0xB4), Qt::white, parent),
      m_session(session)
{
    // Both panels cover the whole 862 by 560 area at 0,0; panContainer starts hidden so the window
    // opens on the filters.
    buildFilters();
    buildResults();
    panContainer->hide();
    // The filter panel stays at its width and is centred, while the results panel stretches with
    // the window.
    anchors().anchor(panAvvio, WidthAnchors::Anchor::Centre);
    anchors().anchor(panContainer, WidthAnchors::Anchor::Stretch);
    anchors().anchor(imgLogo, WidthAnchors::Anchor::Centre);
    for (QWidget *w : {static_cast<QWidget *>(lstRecords), static_cast<QWidget *>(lblRigo03),
                       static_cast<QWidget *>(lblTrovate)})
        anchors().anchor(w, WidthAnchors::Anchor::Stretch);
    for (QWidget *w : {static_cast<QWidget *>(imgLente), static_cast<QWidget *>(txtTrova),
                       static_cast<QWidget *>(btnTrova), static_cast<QWidget *>(btnStampa)})
        anchors().anchor(w, WidthAnchors::Anchor::Right);
    setWidest(listlook::widestFor(width(), lstRecords));
}

void TfrmTrovaPagina::buildFilters()
{
    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(0, 0, 862, 560);

    imgSpiega =
        listlook::picture(panAvvio, "imgSpiega", "lists_spiega", QRect(16, 12, 600, 110),
                          QStringLiteral("Digitare una o più parole consecutive presenti nelle schede da "
                                         "trovare nei campi desiderati e premere Cerca. Lasciare vuoti gli "
                                         "altri campi. In una ricerca si possono usare quanti campi si "
                                         "desidera."));
    icoTrova02 = listlook::picture(panAvvio, "icoTrova02", "lists_foglio", QRect(640, 12, 206, 110),
                                   QStringLiteral("Foglio delle risposte"));

    using F = TScheda::Field;
    // One cell of the filter grid: the suffix for the object names, the caption, the grid column
    // and row, and where to store the created field and its highlight frame.
    struct Def {
        const char *name;
        QString caption;
        int column, row;
        QLineEdit **field;
        QFrame **eff;
    };
    // The field members do not follow the names: txtCodiceFiscale fills the Responsabile cell,
    // txtProvenienza Telefono, txtDataEsame Email and txtProve Gare. Object names come from the
    // name column, so txtCodiceFiscale's object name is txtResponsabile.
    const Def defs[] = {
        {"Concorrente", fieldcaptions::label(F::Concorrente), 0, 0, &txtConcorrente, &effConcorrente},
        {"Responsabile", fieldcaptions::label(F::Responsabile), 1, 0, &txtCodiceFiscale, &effResponsabile},
        {"Telefono", fieldcaptions::label(F::Telefono), 0, 1, &txtProvenienza, &effTelefono},
        {"Email", fieldcaptions::caption(F::Email) + QStringLiteral(" (gg/mm/aaaa):"), 1, 1, &txtDataEsame,
         &effEmail},
        {"Gare", fieldcaptions::detailsSearch() + u':', 0, 2, &txtProve, &effGare},
        {"Note", fieldcaptions::label(F::Note), 1, 2, &txtNote, &effNote},
    };
    for (const Def &d : defs) {
        // Two columns 400 pixels apart and rows 90 apart: the Note cell, column 1 and row 2, gets
        // x 40 + 400 = 440 and y 150 + 180 = 330.
        const int x = 40 + d.column * 400;
        const int y = 150 + d.row * 90;
        auto *caption = new QLabel(d.caption, panAvvio);
        caption->setObjectName(QStringLiteral("lbl") + QLatin1String(d.name));
        caption->setFont(fonts::verdana(10, true));
        // The field sits at y + 26 and is 370 by 34. The yellow frame starts at x - 4, y + 22 and
        // is 378 by 42, so it rims the field by 4 pixels on every side.
        caption->setGeometry(x, y, 380, 22);
        *d.eff = new QFrame(panAvvio);
        (*d.eff)->setObjectName(QStringLiteral("eff") + QLatin1String(d.name));
        (*d.eff)->setStyleSheet(QStringLiteral("background-color: yellow;"));
        (*d.eff)->setGeometry(x - 4, y + 22, 370 + 8, 34 + 8);
        (*d.eff)->hide();
        *d.field = new QLineEdit(panAvvio);
        (*d.field)->setObjectName(QStringLiteral("txt") + QLatin1String(d.name));
        (*d.field)->setFont(fonts::verdana(12, true));
        (*d.field)->setGeometry(x, y + 26, 370, 34);
        (*d.field)->setAccessibleName(d.caption.chopped(1));
        // With the field as buddy, the caption's mnemonic moves focus to the field.
        caption->setBuddy(*d.field);
        // The frame may go first when the window is destroyed while a field has the focus.
        QPointer<QFrame> eff = *d.eff;
        // The first callback shows the frame and the second hides it. Each first checks the
        // QPointer, which is null once the frame is gone.
        FocusWatcher::watch(
            *d.field,
            [eff] {
                if (eff)
                    eff->show();
            },
            [eff] {
                if (eff)
                    eff->hide();
            });
        (*d.field)->installEventFilter(this);
    }
    // Tab order: the order of the record's fields.
    const auto f = filters();
    // For six fields this makes five pairs; the i + 1 < size test stops at the last field.
    for (size_t i = 0; i + 1 < f.size(); ++i)
        setTabOrder(f[i], f[i + 1]);

    // Hidden until Cerca is pressed; see btnCercaMouseDown.
    lblAttendere = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), panAvvio);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->setFont(fonts::verdana(11, true));
    textplate::put(lblAttendere, QColor(0x00, 0x8B, 0x8B));
    lblAttendere->setAlignment(Qt::AlignCenter);
    lblAttendere->setGeometry(40, 430, 782, 24);
    lblAttendere->hide();
    datalabel::expose(lblAttendere);

    btnAnnulla = listlook::button(panAvvio, "btnAnnulla", QStringLiteral("Chiudi"), QRect(40, 480, 180, 40));
    btnCerca = listlook::button(panAvvio, "btnCerca", QStringLiteral("Cerca"), QRect(642, 480, 180, 40));
    // Tab continues from the last filter to Chiudi, then to Cerca.
    setTabOrder(txtNote, btnAnnulla);
    setTabOrder(btnAnnulla, btnCerca);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaPagina::close);
    // pressed comes on mouse down, before clicked, so the wait label is already painted when the
    // search blocks the event loop.
    connect(btnCerca, &QPushButton::pressed, this, &TfrmTrovaPagina::btnCercaMouseDown);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaPagina::btnCercaClick);
}

void TfrmTrovaPagina::buildResults()
{
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(0, 0, 862, 560);
    imgLogo = listlook::picture(panContainer, "imgLogo", "lists_risultati", QRect(16, 8, 830, 70),
                                QStringLiteral("Risultati di ricerca"));
    icoIstruzioni01 = listlook::instructions(panContainer, "icoIstruzioni01", QRect(16, 84, 520, 56));
    // The find row on its own line: its field shows some forty characters.
    listlook::findRow(panContainer, QRect(16, 148, 830, 36), &imgLente, &txtTrova, &btnTrova);
    lstRecords = new CandidateListView(QStringLiteral("lstRecords"), panContainer);
    // 20 pixels shorter than the eligible list, leaving room for lblTrovate below the caption.
    lstRecords->setGeometry(16, 192, 830, 256);
    lblRigo03 =
        listlook::caption(panContainer, "lblRigo03",
                          QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"),
                          QColor(0xDC, 0x14, 0x3C), QRect(16, 452, 830, 22));
    // Placeholder text; each complete search replaces it with the real count.
    lblTrovate = listlook::caption(panContainer, "lblTrovate",
                                   QStringLiteral("Il presente riepilogo contiene 0 schede"),
                                   QColor(0x00, 0x8B, 0x8B), QRect(16, 476, 830, 22));
    datalabel::expose(lblTrovate);
    btnChiudi =
        listlook::button(panContainer, "btnChiudi", QStringLiteral("Chiudi"), QRect(40, 508, 180, 40));
    btnStampa =
        listlook::button(panContainer, "btnStampa", QStringLiteral("Stampa"), QRect(642, 508, 180, 40));
    txtTrova->installEventFilter(this);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmTrovaPagina::btnTrovaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmTrovaPagina::close);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmTrovaPagina::btnStampaClick);
    connect(lstRecords, &CandidateListView::recallRequested, this, &TfrmTrovaPagina::lstRecordsDblClick);
}

// This order sets the tab chain, the Enter ring and the order of the texts given to SearchFilters.
std::array<QLineEdit *, 6> TfrmTrovaPagina::filters() const
{
    return {txtConcorrente, txtCodiceFiscale, txtProvenienza, txtDataEsame, txtProve, txtNote};
}

void TfrmTrovaPagina::FormShow()
{
    // Only the find state is reset and focus goes to the first filter; the filter texts are left
    // as they were.
    m_remembered.clear();
    txtTrova->clear();
    txtConcorrente->setFocus();
}

void TfrmTrovaPagina::FormClose()
{
    lstRecords->clearList();
    // The wait label is otherwise hidden only after an incomplete search.
    lblAttendere->hide();
}

bool TfrmTrovaPagina::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtTrova) {
                btnTrova->setFocus();
                return true;
            }
            // Enter walks the filters in a ring.
            const auto f = filters();
            for (size_t i = 0; i < f.size(); ++i) {
                if (watched == f[i]) {
                    // The ring wraps: Enter in txtNote, index 5, gives (5 + 1) % 6 = 0 and moves
                    // focus to txtConcorrente.
                    f[(i + 1) % f.size()]->setFocus();
                    return true;
                }
            }
        }
    }
    return DialogWindow::eventFilter(watched, event);
}

void TfrmTrovaPagina::btnCercaMouseDown()
{
    lblAttendere->show();
    lblAttendere->repaint();
}

void TfrmTrovaPagina::btnCercaClick()
{
    std::array<QString, 6> texts;
    const auto f = filters();
    for (size_t i = 0; i < f.size(); ++i)
        texts[i] = f[i]->text();
    const SearchFilters searchFilters(texts);
    m_activeFilters = searchFilters.activeCount();
    candidatelist::List found;
    {
        // The busy cursor covers only the search itself, not the message or the panel switch.
        const BusyCursor busy;
        found = candidatelist::search(m_session.path(), searchFilters);
    }
    // Noted before the complete check, so rolledBack reaches the session even when the search
    // fails.
    m_session.noteRolledBack(found.rolledBack);
    // On an incomplete result the window stays on the filters and the list keeps its previous
    // lines.
    if (!found.complete) {
        lblAttendere->hide();
        services().messages.plain(this, kAccesso);
        return;
    }
    lstRecords->setList(std::move(found));
    // The count is read back from the view after the fill: 12 lines give "Il presente riepilogo
    // contiene 12 schede."
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(lstRecords->count()));
    panContainer->show();
    panAvvio->hide();
    txtTrova->clear();
    txtTrova->setFocus();
}

void TfrmTrovaPagina::btnTrovaClick()
{
    lstRecords->find(services(), this, txtTrova->text(), m_remembered);
}

void TfrmTrovaPagina::btnStampaClick()
{
    listprint::printList(services(), this, listprint::searchReportName(),
                         QStringLiteral("Riepilogo candidati esaminati"), lstRecords->printLines());
}

void TfrmTrovaPagina::lstRecordsDblClick()
{
    // Annulla to the question on the editor's unsaved edits stays in the list.
    if (lstRecords->recallSelected(m_session, m_recallsIntoEditor) == CandidateListView::Recall::Kept)
        return;
    close();
}
