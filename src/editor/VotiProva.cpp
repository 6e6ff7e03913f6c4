/*
 * Lets the user enter one test's marks for every candidate in a grid backed by a TestMarksModel,
 * one test at a time. FormShow loads the candidates and their stored marks from the session into
 * the model; the combo box then picks which test's columns the grid shows. The MarkDelegate
 * reports refused cells through refused(), which counts them, and signals moveDown when Enter
 * stores a cell; the event filter handles Enter and Paste on the grid itself. save() first commits
 * any cell still being edited, then stores every changed candidate with
 * competitionstore::storeMany inside a progress window.
 */
#include "editor/VotiProva.h"

#include "archive/savetexts.h"
#include "archive/sessionfile.h"
#include "common/BusyCursor.h"
#include "common/Fonts.h"
#include "common/Messages.h"
#include "common/ProgressWindow.h"
#include "common/PushButton.h"
#include "common/Services.h"
#include "common/TextPlate.h"
#include "common/clock.h"
#include "editor/MarkDelegate.h"
#include "editor/MarksActions.h"
#include "editor/markstexts.h"
#include "session/competitionstore.h"
#include "session/testmarksmodel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

namespace
{

// Creates a named label as a child of parent, so the parent owns it. It sets its font and fixed
// geometry, then lets textplate::put style it with the one dark-blue colour every plate here
// shares.
QLabel *plateLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                   const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    l->setGeometry(geometry);
    textplate::put(l, QColor(0x12, 0x35, 0x5B));
    return l;
}

} // namespace

TfrmVotiProva::TfrmVotiProva(Services &services, const QString &sessionPath, const competition::Rules &rules,
                             QWidget *owner)
    : DialogWindow(services, QStringLiteral("frmVotiProva"), QStringLiteral(" Voti della prova"),
                   QSize(862, 580), QColor(0x46, 0x82, 0xB4), Qt::white, owner),
      m_sessionPath(sessionPath), m_rules(rules), m_model(new TestMarksModel(rules, this))
{
    lblTitolo = plateLabel(this, "lblTitolo", QStringLiteral("Voti della prova"), fonts::verdana(16, true),
                           QRect(16, 12, 300, 38));
    lblTitolo->setAlignment(Qt::AlignCenter);

    lblProva = plateLabel(this, "lblProva", QStringLiteral("Prova:"), fonts::verdana(10, true),
                          QRect(16, 62, 76, 30));
    cmbProva = new QComboBox(this);
    cmbProva->setObjectName(QStringLiteral("cmbProva"));
    cmbProva->setFont(fonts::verdana(10));
    cmbProva->setGeometry(98, 62, 360, 30);
    cmbProva->setAccessibleName(QStringLiteral("Prova"));
    lblProva->setBuddy(cmbProva);
    // Items are added in the rules' order, so a combo index is also the test index that
    // cmbProvaChange passes to the model's setTest.
    for (const competition::Test &t : rules.tests)
        cmbProva->addItem(t.name);

    lblIstruzioni =
        plateLabel(this, "lblIstruzioni",
                   QStringLiteral("Scrivere i voti lungo la colonna: Invio passa al candidato successivo.\n"
                                  "Ctrl+V incolla una colonna copiata da un foglio di calcolo."),
                   fonts::verdana(8), QRect(474, 56, 372, 42));
    lblIstruzioni->setWordWrap(true);

    grdVoti = new QTableView(this);
    grdVoti->setObjectName(QStringLiteral("grdVoti"));
    grdVoti->setAccessibleName(QStringLiteral("Voti della prova"));
    grdVoti->setGeometry(16, 106, 830, 374);
    grdVoti->setModel(m_model);
    grdVoti->setFont(fonts::tahoma(10));
    grdVoti->setAlternatingRowColors(true);
    grdVoti->setSelectionMode(QAbstractItemView::SingleSelection);
    grdVoti->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing a mark on a selected cell start editing it, so marks can be typed
    // down a column without double-clicking.
    grdVoti->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    grdVoti->setWordWrap(false);
    // With tab navigation off, Tab leaves the grid for btnSalva, following the tab order set
    // below, instead of stepping from cell to cell.
    grdVoti->setTabKeyNavigation(false);
    grdVoti->verticalHeader()->hide();
    grdVoti->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdVoti->verticalHeader()->setDefaultSectionSize(22);
    grdVoti->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdVoti->horizontalHeader()->setHighlightSections(false);
    grdVoti->horizontalHeader()->setStretchLastSection(true);
    grdVoti->horizontalHeader()->setFont(fonts::verdana(9, true));
    // Refused input goes through refused(), which raises m_refusals; save() reads that count to
    // learn whether the cell being edited was rejected.
    auto *delegate = new MarkDelegate([this](const QString &m) { refused(m); }, grdVoti);
    grdVoti->setItemDelegate(delegate);
    // Enter inside an open editor stores the cell and then moves to the same column one row down.
    connect(delegate, &MarkDelegate::enterStored, this, &TfrmVotiProva::moveDown);
    // The filter sees key presses that reach the grid while no editor is open; eventFilter handles
    // them.
    grdVoti->installEventFilter(this);

    lblInfo = plateLabel(this, "lblInfo", QString(), fonts::tahoma(10), QRect(16, 486, 830, 28));
    lblInfo->setAccessibleName(QStringLiteral("Informazioni"));

    btnEsci =
        makePushButton(this, QStringLiteral("btnEsci"), QStringLiteral("Esci"), QRect(40, 526, 180, 40));
    btnSalva =
        makePushButton(this, QStringLiteral("btnSalva"), QStringLiteral("Salva"), QRect(642, 526, 180, 40));

    setTabOrder(cmbProva, grdVoti);
    setTabOrder(grdVoti, btnSalva);
    setTabOrder(btnSalva, btnEsci);

    connect(cmbProva, &QComboBox::currentIndexChanged, this, &TfrmVotiProva::cmbProvaChange);
    connect(btnSalva, &QPushButton::clicked, this, &TfrmVotiProva::btnSalvaClick);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmVotiProva::btnEsciClick);
    // Each change the model reports rewrites the info line, so the count of candidates with
    // unsaved marks follows every edit.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TfrmVotiProva::showCounts);
}

void TfrmVotiProva::FormShow()
{
    // A SessionError is shown as an error and the window stays open. Problems that still let the
    // load finish are joined with CRLF into one warning, and the loaded data is kept.
    try {
        const BusyCursor busy;
        testmarks::Loaded loaded = testmarks::load(m_sessionPath);
        m_model->setCandidates(std::move(loaded.candidates), std::move(loaded.marks));
        if (!loaded.problems.isEmpty())
            services().messages.warning(this, loaded.problems.join(QStringLiteral("\r\n")));
    } catch (const SessionError &e) {
        services().messages.error(this, e.text());
    }
    fitColumns();
    grdVoti->setFocus();
    // With no candidates there is no cell to select. Otherwise the cursor starts on row 0, in the
    // first mark column of the test shown.
    if (m_model->rowCount() > 0)
        grdVoti->setCurrentIndex(m_model->index(0, m_model->markColumn(0)));
    showCounts();
}

void TfrmVotiProva::fitColumns()
{
    // Marks, mean and state as wide as their headings and longest words; the
    // name takes the rest.
    const QFontMetrics head(grdVoti->horizontalHeader()->font());
    const QFontMetrics cell(grdVoti->font());
    const int columns = m_model->columnCount();
    int used = 0;
    // Columns from index 2 on are sized to fit. Column 0 gets a fixed 56 pixels, and column 1, the
    // name, takes whatever width is left.
    for (int c = 2; c < columns; ++c) {
        int width = head.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + 18;
        if (c == m_model->meanColumn())
            width = std::max(width, cell.horizontalAdvance(QStringLiteral("Non prosegue")) + 14);
        if (c == m_model->stateColumn())
            width = std::max(width, cell.horizontalAdvance(QStringLiteral("Presente")) + 14);
        // Each sized column is at least 72 pixels wide. For the mean and state columns, the width
        // also fits the longest word those cells show.
        width = std::max(width, 72);
        grdVoti->setColumnWidth(c, width);
        used += width;
    }
    grdVoti->setColumnWidth(0, 56);
    const int scrollBar = grdVoti->verticalScrollBar()->sizeHint().width();
    // Example: grid 830 wide, sized columns totalling 420, scroll bar 17 gives 830-56-420-17-4 =
    // 333 for the name. If the result falls below 180, the name keeps 180 and the grid scrolls
    // sideways.
    grdVoti->setColumnWidth(1, std::max(180, grdVoti->width() - 56 - used - scrollBar - 4));
}

void TfrmVotiProva::showCounts()
{
    const int n = m_model->rowCount();
    const qsizetype changed = m_model->changedMarks().size();
    // Example: 12 rows with 3 changed candidates reads "12 candidati, 3 con voti da salvare." With
    // no changes it reads just "12 candidati."
    QString info = n == 1 ? QStringLiteral("1 candidato") : QStringLiteral("%1 candidati").arg(n);
    if (changed > 0)
        info += changed == 1 ? QStringLiteral(", 1 con voti da salvare")
                             : QStringLiteral(", %1 con voti da salvare").arg(changed);
    lblInfo->setText(info + QLatin1Char('.'));
}

void TfrmVotiProva::cmbProvaChange(int index)
{
    // The index is read before setTest, because switching the test changes the columns. With no
    // current cell, row() is -1, and std::max turns it into row 0.
    const QModelIndex current = grdVoti->currentIndex();
    m_model->setTest(index);
    fitColumns();
    // The same row, the first mark of the test now shown.
    if (m_model->rowCount() > 0)
        grdVoti->setCurrentIndex(m_model->index(std::max(0, current.row()), m_model->markColumn(0)));
}

// Keeps the column and goes one row down. On the last row, or with no current cell, the cursor
// stays where it is.
void TfrmVotiProva::moveDown()
{
    const QModelIndex current = grdVoti->currentIndex();
    if (!current.isValid() || current.row() + 1 >= m_model->rowCount())
        return;
    grdVoti->setCurrentIndex(m_model->index(current.row() + 1, current.column()));
}

void TfrmVotiProva::refused(const QString &message)
{
    ++m_refusals;
    services().messages.warning(this, message);
}

void TfrmVotiProva::pasteClipboard()
{
    QString error;
    // The model pastes the clipboard text starting at the current cell and fills error when it
    // cannot; the error is then shown as a warning.
    m_model->paste(grdVoti->currentIndex(), QApplication::clipboard()->text(), &error);
    if (!error.isEmpty())
        services().messages.warning(this, error);
}

bool TfrmVotiProva::eventFilter(QObject *watched, QEvent *event)
{
    // Paste and Return/Enter are consumed here, so the grid's own handling of those keys never
    // runs. Every other event goes on to DialogWindow.
    if (watched == grdVoti && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            pasteClipboard();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            moveDown();
            return true;
        }
    }
    return DialogWindow::eventFilter(watched, event);
}

void TfrmVotiProva::btnSalvaClick()
{
    save();
}

bool TfrmVotiProva::save()
{
    // A cell still being typed is stored (or refused) first.
    const int refusals = m_refusals;
    // Moving focus closes any open editor, so the delegate stores the cell or refuses it. A
    // changed refusal count means the typed value was rejected, and nothing is saved.
    btnSalva->setFocus();
    if (m_refusals != refusals)
        return false;
    // The changed marks are taken once, before storing, so the success message counts exactly the
    // candidates that were stored.
    const QHash<qint64, competition::CandidateMarks> changed = m_model->changedMarks();
    if (changed.isEmpty())
        return true;
    sessionwriter::Stored stored;
    // The time is read once, so every candidate in this save is stored with the same moment.
    const QDateTime now = services().clock.now();
    try {
        const bool done = ProgressWindow::run(
            this, QStringLiteral("Voti della prova"), QStringLiteral("Salvataggio in corso: candidato "),
            [&](const Progress &progress) {
                stored = competitionstore::storeMany(m_sessionPath, m_rules, changed, now, progress);
            });
        // false from ProgressWindow::run ends the save without a message.
        if (!done)
            return false;
    } catch (const SessionCancelled &) {
        return false; // Annulla: the session is as it was
    } catch (const SessionError &) {
        services().messages.error(this,
                                  QStringLiteral("Attenzione: il sistema non permette di salvare i voti "
                                                 "nell'archivio: nessun voto è stato salvato."));
        return false;
    }
    // Only after a successful store is the model marked saved and m_stored set. The message then
    // adds a notice for each of a failed backup, a failed log write and a rollback.
    m_model->markSaved();
    m_stored = true;
    showCounts();
    QString done =
        changed.size() == 1
            ? QStringLiteral("I voti di 1 candidato sono stati salvati in archivio.")
            : QStringLiteral("I voti di %1 candidati sono stati salvati in archivio.").arg(changed.size());
    if (stored.backupFailed)
        done += QStringLiteral("\r\n\r\n") + savetexts::kBackupFailed;
    if (stored.logFailed)
        done += QStringLiteral("\r\n\r\n") + savetexts::kLogFailed;
    if (stored.rolledBack)
        done += QStringLiteral("\r\n\r\n") + SessionFile::rollbackNotice();
    services().messages.information(this, done);
    return true;
}

void TfrmVotiProva::btnEsciClick()
{
    // Focus moves first so a pending cell is committed before hasChanges is asked. mayClose
    // receives save() so it can store the marks before the window closes; a false answer keeps the
    // window open.
    btnEsci->setFocus();
    if (m_model->hasChanges() && !marksentry::mayClose(services().messages, this, [this] { return save(); }))
        return;
    close();
}
