#include "editor/Torneo.h"

#include "archive/ImportActions.h"
#include "editor/MarksActions.h"

#include "archive/assembling.h"
#include "archive/memotext.h"
#include "archive/savetexts.h"
#include "archive/score.h"
#include "common/DataLabel.h"
#include "common/ImageButton.h"
#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/Services.h"
#include "common/StatusLine.h"
#include "common/clock.h"
#include "common/formats.h"
#include "common/text.h"
#include "editor/ConflictQuestion.h"
#include "editor/RegoleConcorso.h"
#include "editor/editortexts.h"
#include "export/ExportActions.h"
#include "help/HelpActions.h"
#include "lists/ListActions.h"
#include "printouts/SheetActions.h"
#include "session/editorsession.h"
#include "tools/Calendario.h"
#include "tools/ToolActions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <memory>

namespace
{

// A stored text longer than the field's typing limit (a fiscal code or a date
// written by another program) is shown whole, so that saving the record again
// does not cut it; the usual limit returns with the next record.
void setStoredText(QLineEdit *field, int limit, const QString &text)
{
    field->setMaxLength(std::max<int>(limit, int(text.size())));
    field->setText(text);
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TfrmTorneo::TfrmTorneo(Services &services, EditorSession &session)
    : FullScreenWindow(services, QStringLiteral("frmTorneo"), QStringLiteral(" Sintarel - Gestione sessione"),
                       QColor(0x42, 0x7A, 0xA8), Qt::white),
      m_session(session)
{
    setPanelSize(QSize(994, 692));
    buildToolbar(panel());
    buildFields(panel());
    buildMarksControls(panel());
    describeCommands();

    connectCommands();

    m_session.setFieldsSource([this] { return assembleRecord(); });
    m_session.setLeaveGuard([this] { return askBeforeLeaving(); });
    m_session.setConflictGuard(conflict::guard(services.messages, this));
    connect(&m_session, &EditorSession::rolledBack, this,
            [this](const QString &t) { this->services().messages.information(this, t); });
    connect(&m_session, &EditorSession::recordShown, this, &TfrmTorneo::fillFields);
    connect(&m_session, &EditorSession::positionChanged, this, &TfrmTorneo::showPosition);
    connect(&m_session, &EditorSession::sessionChanged, this, [this] { lblNome->setText(m_session.name()); });
    connect(&m_session, &EditorSession::rulesChanged, this, &TfrmTorneo::showRules);
    connect(cmdVoti, &ImageButton::clicked, this, &TfrmTorneo::cmdVotiClick);
    m_status->describe(cmdVoti, QStringLiteral("Inserisci i voti del candidato nelle prove del concorso."));
}

// --- showing and assembling records -------------------------------------------------

void TfrmTorneo::fillFields(const TScheda &record, qint64 number)
{
    using F = TScheda::Field;
    txtConcorrente->setText(record.text(F::Concorrente));
    setStoredText(txtCodiceFiscale, kFiscalCodeLimit, record.text(F::Responsabile));
    txtProvenienza->setText(record.text(F::Telefono));
    setStoredText(txtDataEsame, kDateLimit, record.text(F::Email));
    txtProve->setPlainText(memotext::fromStored(record.text(F::Gare)));
    txtPunteggio->setText(record.text(F::Punteggio));
    txtNote->setText(record.text(F::Note));
    const QString flag = record.flagText();
    if (flag == TScheda::eligibleYes())
        chkIdoneo->setChecked(true);
    else if (flag == TScheda::eligibleNo())
        chkIdoneo->setChecked(false);
    showPosition(number);
    showMissingMarks(number);
    if (number == 0)
        txtConcorrente->setFocus();
}

void TfrmTorneo::showPosition(qint64 number)
{
    lblPosizione->setText(number == 0 ? QString() : QString::number(number));
}

TScheda TfrmTorneo::assembleRecord() const
{
    assembling::Fields f;
    f.name = txtConcorrente->text();
    f.fiscalCode = txtCodiceFiscale->text();
    f.provenance = txtProvenienza->text();
    f.examDate = txtDataEsame->text();
    f.details = memotext::fromDocument(txtProve->document()->toRawText());
    f.score = txtPunteggio->text();
    f.notes = txtNote->text();
    f.eligible = chkIdoneo->isChecked();
    return assembling::record(f);
}

sheetlayout::SheetValues TfrmTorneo::sheetValues() const
{
    sheetlayout::SheetValues v;
    v.sessionName = lblNome->text();
    v.recordNumber = lblPosizione->text();
    v.candidate = txtConcorrente->text();
    v.fiscalCode = txtCodiceFiscale->text();
    v.provenance = txtProvenienza->text();
    v.examDate = txtDataEsame->text();
    v.examDetails = memotext::fromDocument(txtProve->document()->toRawText());
    v.score = txtPunteggio->text();
    v.notes = txtNote->text();
    // The competition's marks as stored for this record.
    v.marks = sheetlayout::storedMarkRows(m_session.path(), m_session.position());
    return v;
}

void TfrmTorneo::showBlankRecord()
{
    m_session.startNew(services().clock.today());
}

bool TfrmTorneo::askBeforeLeaving()
{
    // Over the window that asked (a list recalling a record), else the editor.
    QWidget *over = QApplication::activeModalWidget();
    switch (services().messages.ask(over ? over : this, editortexts::kUnsavedChanges)) {
    case Messages::Answer::Yes:
        return save();
    case Messages::Answer::No:
        return true;
    case Messages::Answer::Cancel:
        break;
    }
    return false;
}

// --- window events -------------------------------------------------------------------

void TfrmTorneo::FormShow()
{
    checkCompetition();
    showBlankRecord();
}

void TfrmTorneo::closeEvent(QCloseEvent *event)
{
    // Esci, the window's close button, the window manager or the end of the
    // desktop session: unsaved edits are asked about first.
    if (isVisible() && !mayLeaveRecord()) {
        event->ignore();
        return;
    }
    FullScreenWindow::closeEvent(event);
}

void TfrmTorneo::FormClose()
{
    services().navigator.showStart();
    hide();
}

void TfrmTorneo::reportAccessFailure(bool plainBox)
{
    if (plainBox)
        services().messages.plain(this, editortexts::kAccessFailure);
    else
        services().messages.error(this, editortexts::kAccessFailure);
}

// --- record commands -----------------------------------------------------------------

void TfrmTorneo::cmdNuovoClick()
{
    if (mayLeaveRecord())
        showBlankRecord();
}

void TfrmTorneo::page(int command)
{
    using Result = EditorSession::PageResult;
    switch (m_session.page(static_cast<navigation::Command>(command))) {
    case Result::Empty:
        services().messages.information(this, editortexts::kEmptySession);
        break;
    case Result::Failed:
        reportAccessFailure(false);
        break;
    case Result::Shown:
    case Result::Stayed:
    case Result::Kept:
        break;
    }
}

void TfrmTorneo::cmdPrimoClick()
{
    page(int(navigation::Command::First));
}

void TfrmTorneo::cmdIndietroClick()
{
    page(int(navigation::Command::Previous));
}

void TfrmTorneo::cmdAvantiClick()
{
    page(int(navigation::Command::Next));
}

void TfrmTorneo::cmdUltimoClick()
{
    page(int(navigation::Command::Last));
}

void TfrmTorneo::cmdSalvaClick()
{
    save();
}

bool TfrmTorneo::save()
{
    using namespace editortexts;
    using namespace savetexts;
    using Outcome = EditorSession::SaveResult::Outcome;
    using F = TScheda::Field;
    // Leave the field being edited first, so that its exit rules (the score's
    // normal form) run before the fields are read.
    const bool scoreWasFocused = focusWidget() == txtPunteggio;
    btnFocus->setFocus(Qt::OtherFocusReason);
    if (scoreWasFocused && QApplication::focusWidget() != btnFocus)
        txtPunteggioExit(); // the window was not active, so no focus event came

    const EditorSession::SaveResult result = m_session.save(assembleRecord(), services().clock.now());
    if (result.outcome == Outcome::Missing) {
        const bool name = result.missing == F::Concorrente, date = result.missing == F::Email;
        services().messages.warning(this, name ? kMissingName : date ? kMissingDate : kMissingScore);
        (name ? txtConcorrente : date ? txtDataEsame : txtPunteggio)->setFocus();
        return false;
    }
    // A failed copy or log line does not stop the save; an earlier warning that
    // no longer holds goes.
    QStringList warnings;
    if (result.backupFailed)
        warnings.append(kBackupFailed);
    if (result.logFailed)
        warnings.append(kLogFailed);
    if (!warnings.isEmpty())
        panInfo->setText(warnings.join(u' '));
    else if (panInfo->text().startsWith(kBackupFailed) || panInfo->text() == kLogFailed)
        panInfo->clear();
    if (result.outcome == Outcome::Failed || result.outcome == Outcome::Kept) {
        if (result.outcome == Outcome::Failed)
            reportAccessFailure(true);
        return false;
    }
    services().messages.information(this, result.appended ? kSavedNew : kSavedChanges);
    return true;
}

// --- windows opened from the editor -------------------------------------------------

void TfrmTorneo::cmdTrovaClick()
{
    lists::openSearch(services(), m_session, this);
}

void TfrmTorneo::cmdIdoneiClick()
{
    lists::openEligible(services(), m_session, this);
}

void TfrmTorneo::cmdConcorsoClick()
{
    auto window = std::make_unique<TfrmRegoleConcorso>(services(), m_session.path(), m_session.name(), this);
    // Marks entered from the rules window change totals: the record shown is read again after.
    bool marksEntered = false;
    connect(window.get(), &TfrmRegoleConcorso::importaVotiRequested, window.get(), [&] {
        importing::importMarks(services(), m_session.path(), window.get());
        marksEntered = true;
    });
    connect(window.get(), &TfrmRegoleConcorso::votiProvaRequested, window.get(), [&] {
        marksentry::openTestMarks(services(), m_session, window.get());
        marksEntered = true;
    });
    window->exec();
    if (!window->storedChanges() && !marksEntered)
        return;
    // The session takes the new rules (the editor then computes its totals), and
    // since they recomputed every candidate the record shown is read again,
    // unless it holds edits of its own.
    if (window->storedChanges())
        checkCompetition();
    if (m_session.position() > 0 && !m_session.hasUnsavedChanges())
        m_session.recall(m_session.position());
}

void TfrmTorneo::cmdAnteprimaClick()
{
    sheet::openPreview(services(), sheetValues(), this);
}

void TfrmTorneo::cmdStampaClick()
{
    sheet::openPrint(services(), sheetValues(), this);
}

void TfrmTorneo::cmdExcelClick()
{
    m_session.noteRolledBack(exporting::openExport(services(), m_session.path(), this));
}

void TfrmTorneo::cmdGuidaClick()
{
    help::openTopic(services(), this, editortexts::kHelpTopic);
}

void TfrmTorneo::btnVerificaCodiceClick()
{
    tools::openTaxCodeCheck(services(), txtCodiceFiscale->text(), this);
}

void TfrmTorneo::btnCalcolatriceClick()
{
    tools::openCalculator(services(), txtPunteggio, this);
}

void TfrmTorneo::openDatePicker()
{
    auto picker = std::make_unique<TfrmCalendario>(services(), this, txtDataEsame);
    picker->exec();
}

void TfrmTorneo::cmdEsciClick()
{
    close();
}

// --- field behaviour -----------------------------------------------------------------

void TfrmTorneo::btnFocusClick()
{
    txtConcorrente->setText(text::trimmed(txtConcorrente->text()));
}

void TfrmTorneo::txtCodiceFiscaleTyping()
{
    const QString before = txtCodiceFiscale->text();
    const QString after = text::upperAZ(text::trimmed(before));
    if (after == before)
        return;
    // Keep the caret where the user was typing, less what went from the front.
    int cursor = txtCodiceFiscale->cursorPosition();
    qsizetype lead = 0;
    while (lead < before.size() && before.at(lead).unicode() <= 32)
        ++lead;
    cursor = int(std::clamp<qsizetype>(cursor - lead, 0, after.size()));
    txtCodiceFiscale->setText(after);
    txtCodiceFiscale->setCursorPosition(cursor);
}

void TfrmTorneo::txtPunteggioExit()
{
    if (txtPunteggio->isReadOnly())
        return; // computed from the marks, empty until they are all in
    txtPunteggio->setText(score::normalised(txtPunteggio->text()));
}

bool TfrmTorneo::txtDataEsameKeyDown(int key, const QString &)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        txtDataEsame->clear();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        txtProve->setFocus();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        // Moving on with Tab and pressing a modifier on its own are not a request
        // for a date.
        return false;
    default:
        openDatePicker();
        return true;
    }
}

bool TfrmTorneo::txtPunteggioKeyDown(int key, const QString &typed)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        txtNote->setFocus();
        if (QApplication::focusWidget() != txtNote)
            txtPunteggioExit(); // the window was not active, so no focus event came
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return false;
    default:
        break;
    }
    if (typed.size() == 1 &&
        (typed.at(0).isDigit() ? typed.at(0) >= u'0' && typed.at(0) <= u'9' : typed.at(0) == u','))
        return false;
    return true; // Tab and the period included: this field moves on only with Enter
}

bool TfrmTorneo::eventFilter(QObject *watched, QEvent *event)
{
    if (m_backgrounds.contains(qobject_cast<QWidget *>(watched))) {
        // Moves only: a window appearing under a still mouse is no pointing.
        if (event->type() == QEvent::MouseMove)
            mouseOverBackground(static_cast<QMouseEvent *>(event)->globalPosition());
        return false;
    }
    if (event->type() == QEvent::FocusOut && watched == txtPunteggio) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtPunteggioExit();
        return false;
    }
    // A field would keep Ctrl+Home and the like for itself; the editor's
    // shortcuts win (the field keeps Home, End, PgUp and PgDn).
    if (event->type() == QEvent::ShortcutOverride && isShortcut(static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() != QEvent::KeyPress)
        return FullScreenWindow::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == txtDataEsame)
        return txtDataEsameKeyDown(key->key(), key->text());
    if (watched == txtPunteggio)
        return txtPunteggioKeyDown(key->key(), key->text());
    if (isEnter(key->key())) {
        QWidget *next = nullptr;
        if (watched == txtConcorrente)
            next = txtCodiceFiscale;
        else if (watched == txtCodiceFiscale)
            next = txtProvenienza;
        else if (watched == txtProvenienza)
            next = txtDataEsame;
        else if (watched == txtNote)
            next = txtConcorrente;
        if (next) {
            next->setFocus();
            return true;
        }
    }
    return false;
}
