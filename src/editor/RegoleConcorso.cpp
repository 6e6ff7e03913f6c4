/*
 * Runs the window in which a board edits a session's competition rules: the tests, titles and
 * reserves tables, plus the fields for totals, posts and the cap on the eligible. m_shown holds
 * the rules as last loaded or stored, and hasUnsavedChanges() compares it with what shownRules()
 * reads from the screen. That comparison gates the marks buttons, Ricalcola and Esci. Salva checks
 * the rules and stores them through runStore(), which also recomputes the candidates, and only
 * then adopts them as m_shown. Import and export move rules through rulesfile's JSON without
 * touching the session.
 */
#include "editor/RegoleConcorso.h"

#include "archive/LockWarning.h"
#include "archive/catalogue.h"
#include "archive/fileaccess.h"
#include "archive/savetexts.h"
#include "archive/sessionfile.h"
#include "archive/sharedlocks.h"
#include "common/BusyCursor.h"
#include "common/FileDialogs.h"
#include "common/Messages.h"
#include "common/ProgressWindow.h"
#include "common/Services.h"
#include "common/clock.h"
#include "competition/preferencetitles.h"
#include "competition/rulescheck.h"
#include "competition/rulesfile.h"
#include "editor/RulesTable.h"
#include "editor/editortexts.h"
#include "editor/rulesform.h"
#include "help/HelpActions.h"
#include "help/helptopics.h"
#include "session/competitionstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace competition;

namespace
{

// This filter is used by both the import and the export file dialogs.
const QString kFilter = QStringLiteral("Regole del concorso (*.json)");

// Turns each row struct into a list of cell texts, keeping the rows' order.
template <typename Row, typename ToCells> QList<QStringList> cellsOf(const QList<Row> &rows, ToCells toCells)
{
    QList<QStringList> out;
    for (const Row &r : rows)
        out.append(toCells(r));
    return out;
}

} // namespace

TfrmRegoleConcorso::TfrmRegoleConcorso(Services &services, const QString &sessionPath,
                                       const QString &sessionName, QWidget *owner)
    : DialogWindow(services, QStringLiteral("frmRegoleConcorso"), QStringLiteral(" Regole del concorso"),
                   QSize(900, 648), QColor(0x46, 0x82, 0xB4), Qt::white, owner),
      m_sessionPath(sessionPath), m_sessionName(sessionName)
{
    buildCommands();
    connectTables();
    connect(cmdImportaRegole, &QPushButton::clicked, this, &TfrmRegoleConcorso::cmdImportaRegoleClick);
    connect(cmdEsportaRegole, &QPushButton::clicked, this, &TfrmRegoleConcorso::cmdEsportaRegoleClick);
    // Marks are read and stored under the stored rules: the ones on screen first.
    connect(cmdImportaVoti, &QPushButton::clicked, this, [this] {
        // savedBeforeMarks() warns and blocks while the screen differs from the stored rules;
        // opening the marks windows is left to whoever handles these signals.
        if (savedBeforeMarks())
            emit importaVotiRequested();
    });
    connect(cmdVotiProva, &QPushButton::clicked, this, [this] {
        if (savedBeforeMarks())
            emit votiProvaRequested();
    });
    connect(cmdRicalcola, &QPushButton::clicked, this, &TfrmRegoleConcorso::cmdRicalcolaClick);
    connect(cmdSalva, &QPushButton::clicked, this, &TfrmRegoleConcorso::cmdSalvaClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmRegoleConcorso::cmdEsciClick);
    connect(cmdTitoliLegge, &QPushButton::clicked, this, &TfrmRegoleConcorso::cmdTitoliLeggeClick);
    connect(cmdGuida, &QPushButton::clicked, this,
            [this] { help::openTopic(this->services(), this, helpTopic()); });
    // F1 opens the same help topic as the Guida button.
    cmdGuida->setShortcut(QKeySequence(Qt::Key_F1));
    // The percentage can be edited only while the cap is ticked.
    connect(chkLimiteIdonei, &QCheckBox::toggled, spnLimiteIdonei, &QSpinBox::setEnabled);
    // A button that had the focus stays the dialog's default after it left, and
    // would take an Enter meant for a table or a field: only the focused button
    // answers Enter here, so none stays marked as the default.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Focus moving to a button, or out of this window, changes nothing; only focus arriving on
        // another control inside the window clears every button's default mark.
        if (qobject_cast<QPushButton *>(now) || !isAncestorOf(now))
            return;
        for (QPushButton *b : findChildren<QPushButton *>())
            b->setDefault(false);
    });
    // The constructor shows m_shown as it stands, and FormShow() later loads the stored rules over
    // it.
    showRules(m_shown);
}

// Enter that no control took: in a table it edits the current cell, as F2
// does; elsewhere it presses nothing (the focused button takes its own Enter).
void TfrmRegoleConcorso::keyPressEvent(QKeyEvent *event)
{
    // Keys other than Enter get the window's usual handling.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        DialogWindow::keyPressEvent(event);
        return;
    }
    // Only the focused table's current cell is edited, and only when it is editable, so a titles
    // test's locked pass mark is not.
    for (QTableWidget *t : {grdProve, grdTitoli, grdRiserve})
        if (t->hasFocus() && t->currentItem() && (t->currentItem()->flags() & Qt::ItemIsEditable))
            t->editItem(t->currentItem());
    // Accepting the event without passing it to DialogWindow means an Enter that no control took
    // presses no button and does not close the window.
    event->accept();
}

QString TfrmRegoleConcorso::helpTopic()
{
    return helptopics::rulesTitle();
}

void TfrmRegoleConcorso::connectTables()
{
    // rulesform::newTest() proposes the new test from the rows already on screen, and its four
    // cells are appended as a row.
    connect(cmdAggiungiProva, &QPushButton::clicked, this, [this] {
        QList<rulesform::TestRow> rows;
        for (int r = 0; r < grdProve->rowCount(); ++r) {
            const QStringList c = rulestable::rowTexts(grdProve, r);
            rows.append({c[0], c[1], c[2], c[3]});
        }
        const rulesform::TestRow t = rulesform::newTest(rows);
        rulestable::addRow(grdProve, {t.name, t.kind, t.maximum, t.pass});
    });
    connect(cmdAggiungiTitolo, &QPushButton::clicked, this, [this] {
        // A new title starts empty with the kind word for false, and a new reserve starts empty
        // with 1 post.
        rulestable::addRow(grdTitoli, {QString(), rulesform::titleKindWord(false)});
    });
    connect(cmdAggiungiRiserva, &QPushButton::clicked, this, [this] {
        rulestable::addRow(grdRiserve, {QString(), QStringLiteral("1")});
    });
    // Each table gets its own remove, up and down buttons, picked by the same ternary pattern; the
    // lambdas use the table as context, so they are dropped with it.
    for (QTableWidget *t : {grdProve, grdTitoli, grdRiserve}) {
        QPushButton *remove = t == grdProve    ? cmdRimuoviProva
                              : t == grdTitoli ? cmdRimuoviTitolo
                                               : cmdRimuoviRiserva;
        QPushButton *up = t == grdProve ? cmdProvaSu : t == grdTitoli ? cmdTitoloSu : cmdRiservaSu;
        QPushButton *down = t == grdProve ? cmdProvaGiu : t == grdTitoli ? cmdTitoloGiu : cmdRiservaGiu;
        connect(remove, &QPushButton::clicked, t, [t] { rulestable::removeRow(t); });
        connect(up, &QPushButton::clicked, t, [t] { rulestable::moveRow(t, -1); });
        connect(down, &QPushButton::clicked, t, [t] { rulestable::moveRow(t, +1); });
    }
    // Only a change in the kind column (1) can lock or unlock the pass mark.
    connect(grdProve, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == 1)
            testKindChanged(item->row());
    });
}

// A test of titles has no pass mark: its cell is emptied and cannot be edited;
// another kind gets its cell back.
void TfrmRegoleConcorso::testKindChanged(int row)
{
    // Column 1 holds the kind and column 3 the pass mark; a row still missing either cell is left
    // alone.
    QTableWidgetItem *pass = grdProve->item(row, 3);
    QTableWidgetItem *kind = grdProve->item(row, 1);
    if (!pass || !kind)
        return;
    const bool titles = kind->text() == rulesform::testKindWord(TestKind::Titoli);
    const Qt::ItemFlags editable = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    // Nothing is done when the cell already matches: a titles row whose pass cell is disabled, or
    // another kind whose pass cell is enabled.
    if (titles == !(pass->flags() & Qt::ItemIsEnabled))
        return;
    // Signals are blocked so that emptying the pass cell does not fire itemChanged back into this
    // method.
    const QSignalBlocker quiet(grdProve);
    if (titles)
        pass->setText(QString());
    // NoItemFlags makes the cell disabled, unselectable and not editable, which the check above
    // reads back through ItemIsEnabled.
    pass->setFlags(titles ? Qt::NoItemFlags : editable);
    pass->setBackground(titles ? QBrush(QColor(0xE3, 0xE7, 0xED)) : QBrush());
}

void TfrmRegoleConcorso::showRules(const Rules &rules)
{
    {
        // Blocking grdProve's signals keeps the fill from calling testKindChanged() once per cell;
        // each row is then brought in line once below.
        const QSignalBlocker quiet(grdProve);
        rulestable::fill(grdProve, cellsOf(rulesform::testRows(rules.tests), [](const rulesform::TestRow &r) {
                             return QStringList{r.name, r.kind, r.maximum, r.pass};
                         }));
    }
    for (int r = 0; r < grdProve->rowCount(); ++r)
        testKindChanged(r);
    rulestable::fill(grdTitoli, cellsOf(rulesform::titleRows(rules.titles), [](const rulesform::TitleRow &r) {
                         return QStringList{r.text, r.kind};
                     }));
    rulestable::fill(grdRiserve,
                     cellsOf(rulesform::reserveRows(rules.reserves), [](const rulesform::ReserveRow &r) {
                         return QStringList{r.name, r.posts};
                     }));
    (rules.total == TotalRule::Sum ? optSomma : optMedia)->setChecked(true);
    spnCommissari->setValue(rules.commissioners);
    chkPiuGiovane->setChecked(rules.youngerFirst);
    cboGenere->setCurrentIndex(rulesform::genderIndex(rules.lessRepresented));
    spnPosti->setValue(rules.posts);
    (rules.reservistRule == ReservistRule::DoesNotTakeReservedPost ? optNonOccupa : optOccupa)
        ->setChecked(true);
    // The cap starts at 20 % the first time it is ticked.
    chkLimiteIdonei->setChecked(rules.eligibleCapPercent > 0);
    spnLimiteIdonei->setValue(rules.eligibleCapPercent > 0 ? rules.eligibleCapPercent : 20);
    spnLimiteIdonei->setEnabled(rules.eligibleCapPercent > 0);
    chkIncludiIdonei->setChecked(rules.includeEligible);
}

// Reads the tables' texts and the fields into a Rules. A test or reserve row that rulesform cannot
// read fails with its problem and leaves *rules as it was; titles are read without a check.
bool TfrmRegoleConcorso::shownRules(Rules *rules, QString *problem) const
{
    QList<rulesform::TestRow> tests;
    for (int r = 0; r < grdProve->rowCount(); ++r) {
        const QStringList c = rulestable::rowTexts(grdProve, r);
        tests.append({c[0], c[1], c[2], c[3]});
    }
    QList<rulesform::TitleRow> titles;
    for (int r = 0; r < grdTitoli->rowCount(); ++r) {
        const QStringList c = rulestable::rowTexts(grdTitoli, r);
        titles.append({c[0], c[1]});
    }
    QList<rulesform::ReserveRow> reserves;
    for (int r = 0; r < grdRiserve->rowCount(); ++r) {
        const QStringList c = rulestable::rowTexts(grdRiserve, r);
        reserves.append({c[0], c[1]});
    }
    // Fields not set below keep the defaults of Rules.
    Rules read;
    if (!rulesform::readTests(tests, &read.tests, problem) ||
        !rulesform::readReserves(reserves, &read.reserves, problem))
        return false;
    read.titles = rulesform::readTitles(titles);
    read.total = optSomma->isChecked() ? TotalRule::Sum : TotalRule::MeanOfWrittenPlusOthers;
    read.commissioners = spnCommissari->value();
    read.youngerFirst = chkPiuGiovane->isChecked();
    read.lessRepresented = rulesform::genderAt(cboGenere->currentIndex());
    read.posts = spnPosti->value();
    read.reservistRule =
        optNonOccupa->isChecked() ? ReservistRule::DoesNotTakeReservedPost : ReservistRule::TakesReservedPost;
    // An unticked cap is stored as 0, the value that turns the cap off in the allocation of
    // winners.
    read.eligibleCapPercent = chkLimiteIdonei->isChecked() ? spnLimiteIdonei->value() : 0;
    read.includeEligible = chkIncludiIdonei->isChecked();
    *rules = read;
    return true;
}

// Rows that cannot be read count as unsaved, so Esci and the marks buttons react to them too.
bool TfrmRegoleConcorso::hasUnsavedChanges() const
{
    Rules rules;
    QString problem;
    return !shownRules(&rules, &problem) || rules != m_shown;
}

void TfrmRegoleConcorso::FormShow()
{
    QString problem;
    std::optional<Rules> rules;
    try {
        const BusyCursor busy;
        // On a SessionError the access failure is shown and rules stays empty; on a refused file,
        // `problem` holds the message.
        rules = competitionstore::loadRules(m_sessionPath, &problem);
    } catch (const SessionError &) {
        services().messages.error(this, editortexts::kAccessFailure);
    }
    // A refused file is said once; the window starts empty and Salva replaces it.
    if (!problem.isEmpty())
        services().messages.warning(this, problem);
    // m_shown is what hasUnsavedChanges() compares against, so the rules loaded, or the defaults
    // when there are none, count as saved.
    m_shown = rules.value_or(Rules());
    // A session's first rules start from the law's titles, which the board then
    // checks against its call; Esci without Salva keeps the session without rules.
    if (!rules && problem.isEmpty())
        m_shown.titles = shippedTitles().titles;
    // Because m_shown already holds the law's titles, showing them does not count as an unsaved
    // change.
    showRules(m_shown);
    // The window opens on the first tab with the tests table focused and, when it has rows, its
    // first cell current.
    tabRegole->setCurrentIndex(0);
    grdProve->setFocus();
    if (grdProve->rowCount() > 0)
        grdProve->setCurrentCell(0, 0);
}

// --- files -------------------------------------------------------------------------

void TfrmRegoleConcorso::cmdImportaRegoleClick()
{
    // An empty path means the dialog was cancelled.
    const QString path = filedialogs::openFile(this, QStringLiteral("Importa regole"),
                                               filedialogs::documentsFolder(), kFilter);
    if (path.isEmpty())
        return;
    Messages &messages = services().messages;
    QFile file(path);
    QByteArray bytes;
    // Reading one byte past kMaxFileSize leaves a larger file longer than the limit, rather than
    // cut to exactly it.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(rulesfile::kMaxFileSize + 1);
    // A file that cannot be opened also sets error(), so it reaches this warning with no bytes
    // read.
    if (file.error() != QFileDevice::NoError) {
        messages.warning(this, QStringLiteral("Attenzione: non \u00e8 stato possibile leggere il file %1.")
                                   .arg(QDir::toNativeSeparators(path)));
        return;
    }
    QString error;
    // read() supplies the message to show when it refuses the file.
    const std::optional<Rules> rules = rulesfile::read(bytes, &error);
    if (!rules) {
        messages.warning(this, error);
        return;
    }
    // Imported rules only replace what is on screen; m_shown is unchanged, so they count as
    // unsaved until Salva.
    showRules(*rules);
    messages.information(this, QStringLiteral("Le regole del file %1 sono nella finestra: premere Salva per "
                                              "conservarle nella sessione.")
                                   .arg(QDir::toNativeSeparators(path)));
}

void TfrmRegoleConcorso::cmdEsportaRegoleClick()
{
    Messages &messages = services().messages;
    Rules rules;
    QString problem;
    // Export applies the same checks as Salva: rows that cannot be read, then rulesProblem() on
    // the rules read.
    if (shownRules(&rules, &problem))
        problem = rulesProblem(rules);
    if (!problem.isEmpty()) {
        messages.warning(
            this, QStringLiteral("Attenzione: le regole non possono essere esportate: %1.").arg(problem));
        return;
    }
    // The proposed file name carries the session name that catalogue derives from the session
    // file's name.
    const QString session = catalogue::sessionName(QFileInfo(m_sessionPath).fileName());
    QString path = filedialogs::saveFile(
        this, QStringLiteral("Esporta regole"),
        QDir(filedialogs::documentsFolder()).filePath(QStringLiteral("Regole %1.json").arg(session)),
        kFilter);
    if (path.isEmpty())
        return;
    // A name typed without an extension gets .json added.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    // Any outcome of the whole-file write other than Written is reported as not saved.
    if (wholefile::write(path, rulesfile::write(rules)) != wholefile::Outcome::Written) {
        messages.warning(this, QStringLiteral("Attenzione: il file %1 non \u00e8 stato salvato.")
                                   .arg(QDir::toNativeSeparators(path)));
        return;
    }
    messages.information(this, QStringLiteral("Le regole del concorso sono state esportate nel file %1.")
                                   .arg(QDir::toNativeSeparators(path)));
}

void TfrmRegoleConcorso::cmdTitoliLeggeClick()
{
    const TitlesTable table = shippedTitles();
    // Replacing titles already listed needs a confirmation; an empty table is filled at once.
    if (grdTitoli->rowCount() > 0 &&
        !services().messages.confirm(
            this, QStringLiteral(
                      "L'elenco dei titoli sar\u00e0 sostituito da quello di legge.\r\n\r\nProseguire?")))
        return;
    // Like an import, the law's titles only fill the screen and count as unsaved until Salva.
    rulestable::fill(grdTitoli, cellsOf(rulesform::titleRows(table.titles), [](const rulesform::TitleRow &r) {
                         return QStringList{r.text, r.kind};
                     }));
    grdTitoli->setFocus();
    grdTitoli->setCurrentCell(0, 0);
    services().messages.information(
        this,
        QStringLiteral("L'elenco \u00e8 quello di %1.\r\n\r\nVerificarlo sul bando di concorso, che prevale: "
                       "correggere, aggiungere, togliere o riordinare i titoli come il bando li elenca.")
            .arg(table.source));
}

// --- storing -------------------------------------------------------------------------

TfrmRegoleConcorso::Run TfrmRegoleConcorso::runStore(const QString &title,
                                                     const std::function<void(const Progress &)> &work)
{
    Messages &messages = services().messages;
    // lockwarning::mayWrite() can stop the store before anything is written, and that counts as a
    // failure.
    if (!lockwarning::mayWrite(messages, this, m_sessionPath))
        return Run::Failed;
    try {
        // ProgressWindow::run() returning false and the work throwing SessionCancelled both mean
        // the user cancelled.
        if (!ProgressWindow::run(this, title, QStringLiteral("Ricalcolo dei punteggi: candidato "), work))
            return Run::Cancelled;
    } catch (const SessionCancelled &) {
        return Run::Cancelled;
    } catch (const SessionError &e) {
        // Missing locks get their own message; any other session error gets the generic access
        // failure.
        if (e.cause() == SessionError::Cause::NoLocks)
            messages.error(this, sharedlocks::refusedText());
        else
            messages.plain(this, editortexts::kAccessFailure);
        return Run::Failed;
    }
    // m_storedChanges records that this window wrote to the session; a cancelled run leaves it to
    // the caller.
    m_storedChanges = true;
    return Run::Done;
}

void TfrmRegoleConcorso::reportStored(const QString &done, bool rolledBack, bool setAside, bool backupFailed,
                                      bool logFailed)
{
    // The notices of a set-aside journal and then of a rollback come before the result; backup and
    // log failures follow it.
    QString text = done;
    if (rolledBack)
        text = SessionFile::rollbackNotice() + QStringLiteral("\r\n\r\n") + text;
    if (setAside)
        text = SessionFile::setAsideNotice() + QStringLiteral("\r\n\r\n") + text;
    if (backupFailed)
        text += QStringLiteral("\r\n\r\n") + savetexts::kBackupFailed;
    if (logFailed)
        text += QStringLiteral("\r\n\r\n") + savetexts::kLogFailed;
    services().messages.information(this, text);
}

void TfrmRegoleConcorso::cmdSalvaClick()
{
    save();
}

bool TfrmRegoleConcorso::save()
{
    // A cell still being edited is committed before the rules are read.
    cmdSalva->setFocus();
    Rules rules;
    QString problem;
    // A problem from the screen or from rulesProblem() stops the save with a single warning.
    if (shownRules(&rules, &problem))
        problem = rulesProblem(rules);
    if (!problem.isEmpty()) {
        services().messages.warning(
            this, QStringLiteral("Attenzione: le regole non possono essere salvate: %1.").arg(problem));
        return false;
    }
    // The first rules of a session take its totals out of the user's hands: asked
    // when there are totals to lose.
    if (m_shown.tests.isEmpty() && typedTotals() &&
        !services().messages.confirm(this, QStringLiteral("Con le regole del concorso il punteggio totale e "
                                                          "l'idoneit\u00e0 di ogni candidato della sessione "
                                                          "sono calcolati dai voti delle prove: i punteggi "
                                                          "scritti a mano saranno sostituiti (restano nel "
                                                          "registro delle modifiche e nelle copie di "
                                                          "sicurezza).\r\n\r\nSalvare le regole?")))
        return false;
    sessionwriter::Stored stored;
    const QDateTime now = services().clock.now();
    // The work lambda fills `stored` by reference, and it is read only when the run is Done.
    switch (runStore(QStringLiteral("Salva"), [&](const Progress &progress) {
        stored = competitionstore::storeRules(m_sessionPath, rules, now, progress);
    })) {
    case Run::Failed:
        return false;
    case Run::Cancelled:
        // The rules are stored before the candidates are recomputed; Annulla
        // undid only the recomputation.
        m_shown = rules;
        m_storedChanges = true;
        services().messages.information(
            this,
            QStringLiteral("Le regole del concorso sono state salvate, ma il ricalcolo dei punteggi \u00e8 "
                           "stato annullato e le schede sono rimaste com'erano.\r\n\r\nPremere Ricalcola "
                           "per completarlo."));
        // Returning true lets Esci close, since the rules themselves were stored.
        return true;
    case Run::Done:
        break;
    }
    // Only now do the stored rules become m_shown, so a failed store leaves the screen counting as
    // unsaved.
    m_shown = rules;
    reportStored(QStringLiteral("Le regole del concorso sono state salvate e i punteggi dei candidati "
                                "ricalcolati."),
                 stored.rolledBack, stored.journalSetAside, stored.backupFailed, stored.logFailed);
    return true;
}

bool TfrmRegoleConcorso::typedTotals()
{
    try {
        const BusyCursor busy;
        return competitionstore::hasTypedTotals(m_sessionPath);
    } catch (const SessionError &) {
        return true; // unread: asked, as if there were
    }
}

bool TfrmRegoleConcorso::savedBeforeMarks()
{
    // Any difference between the screen and m_shown, including rows that cannot be read, blocks
    // the marks windows.
    if (!hasUnsavedChanges())
        return true;
    services().messages.warning(this,
                                QStringLiteral("Attenzione: le regole mostrate non sono ancora salvate. "
                                               "Premere Salva prima di inserire i voti."));
    return false;
}

void TfrmRegoleConcorso::cmdRicalcolaClick()
{
    Messages &messages = services().messages;
    // Recomputation uses only the stored rules, so it is refused while the screen shows unsaved
    // ones.
    if (hasUnsavedChanges()) {
        messages.warning(this,
                         QStringLiteral("Attenzione: le regole mostrate non sono ancora salvate. Premere "
                                        "Salva: il salvataggio ricalcola anche i punteggi."));
        return;
    }
    // With no tests stored, the session has no rules to compute from.
    if (m_shown.tests.isEmpty()) {
        messages.warning(this,
                         QStringLiteral("Attenzione: la sessione non ha regole del concorso. Indicare le "
                                        "prove e premere Salva."));
        return;
    }
    if (!messages.confirm(this,
                          QStringLiteral("Il punteggio e l'idoneit\u00e0 di ogni candidato saranno "
                                         "ricalcolati dai voti con le regole salvate.\r\n\r\nProseguire?")))
        return;
    sessionwriter::Stored stored;
    const QDateTime now = services().clock.now();
    // The work lambda passes this copy of m_shown to recompute().
    const Rules rules = m_shown;
    switch (runStore(QStringLiteral("Ricalcola"), [&](const Progress &progress) {
        stored = competitionstore::recompute(m_sessionPath, rules, now, progress);
    })) {
    case Run::Failed:
        return;
    case Run::Cancelled:
        messages.information(this, QStringLiteral("Ricalcolo annullato: le schede sono rimaste com'erano."));
        return;
    case Run::Done:
        break;
    }
    // stored.changed counts the records the recomputation updated; a count of 1 takes the singular
    // wording.
    const QString done =
        stored.changed == 1
            ? QStringLiteral("Ricalcolo completato: 1 scheda aggiornata.")
            : QStringLiteral("Ricalcolo completato: %1 schede aggiornate.").arg(stored.changed);
    reportStored(done, stored.rolledBack, stored.journalSetAside, stored.backupFailed, stored.logFailed);
}

void TfrmRegoleConcorso::cmdEsciClick()
{
    // With no unsaved changes the window closes at once.
    if (hasUnsavedChanges()) {
        switch (
            services().messages.ask(this, QStringLiteral("Le regole del concorso contengono modifiche non "
                                                         "salvate. Salvarle prima di uscire?"))) {
        case Messages::Answer::Yes:
            // A save that is refused or fails keeps the window open; a save whose recomputation
            // was cancelled still returns true and closes it.
            if (!save())
                return;
            break;
        case Messages::Answer::No:
            break;
        case Messages::Answer::Cancel:
            return;
        }
    }
    close();
}
