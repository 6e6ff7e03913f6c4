/*
 * Shows and edits the marks of one candidate's record in a session file: one entry per
 * commissioner for each test, an attendance state per test, preference titles, requested reserves,
 * a birth date and a gender. The constructor builds every widget from the competition rules, and
 * FormShow then loads the record and its stored marks. fill puts those marks into the widgets, and
 * fieldMarks reads them back. showResults runs evaluate on what is typed and enables or disables
 * fields to match. Validation happens on focus-out and on Enter through the event filter. save
 * writes through competitionstore, and asks the user whenever the stored copy changed since it was
 * read.
 */
#include "editor/VotiCandidato.h"

#include "archive/savetexts.h"
#include "archive/sessionfile.h"
#include "common/Fonts.h"
#include "common/Messages.h"
#include "common/PushButton.h"
#include "common/Services.h"
#include "common/TextPlate.h"
#include "common/clock.h"
#include "common/formats.h"
#include "common/text.h"
#include "competition/marks.h"
#include "editor/ConflictQuestion.h"
#include "editor/MarksActions.h"
#include "editor/markstexts.h"
#include "session/competitionstore.h"
#include "session/testmarksmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace competition;

namespace
{

// Base ink for the text plates; labels get it passed through textplate::onPlate.
const QColor kInk(0x12, 0x35, 0x5B);
const QString kDateFormat =
    QStringLiteral("La data di nascita deve essere scritta come gg/mm/aaaa, per esempio 07/03/1990.");

// Makes a label owned by parent, with the given font and the plate ink as its text colour.
QLabel *label(QWidget *parent, const QString &text, const QFont &font)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(textplate::onPlate(kInk).name()));
    return l;
}

// Builds the range shown under a test's name, both values written by markText; a test with no pass
// mark shows only its maximum.
QString range(const Test &test)
{
    return test.pass
               ? QStringLiteral("massimo %1, minimo %2").arg(markText(test.maximum), markText(*test.pass))
               : QStringLiteral("massimo %1").arg(markText(test.maximum));
}

} // namespace

// Only builds the widgets; nothing is read from the session until FormShow calls load.
TfrmVotiCandidato::TfrmVotiCandidato(Services &services, const QString &sessionPath, const Rules &rules,
                                     qint64 number, QWidget *owner)
    : DialogWindow(services, QStringLiteral("frmVotiCandidato"), QStringLiteral(" Voti del candidato"),
                   QSize(900, 620), QColor(0x46, 0x82, 0xB4), Qt::white, owner),
      m_sessionPath(sessionPath), m_rules(rules), m_number(number)
{
    build();
}

// The title, candidate line and buttons sit at fixed positions. The tests grid and the final
// section are stacked in a scroll area, and the closing stretch keeps them at the top.
void TfrmVotiCandidato::build()
{
    lblTitolo = new QLabel(QStringLiteral("Voti del candidato"), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(fonts::verdana(16, true));
    lblTitolo->setAlignment(Qt::AlignCenter);
    lblTitolo->setGeometry(16, 12, 300, 38);
    textplate::put(lblTitolo, kInk);
    lblCandidato = new QLabel(this);
    lblCandidato->setObjectName(QStringLiteral("lblCandidato"));
    lblCandidato->setFont(fonts::verdana(11, true));
    lblCandidato->setGeometry(330, 12, 554, 38);
    textplate::put(lblCandidato, kInk);

    scrVoti = new QScrollArea(this);
    scrVoti->setObjectName(QStringLiteral("scrVoti"));
    scrVoti->setGeometry(16, 62, 868, 488);
    // Lets the content follow the area's width, so with many tests only a vertical scroll bar is
    // needed.
    scrVoti->setWidgetResizable(true);
    scrVoti->setFrameShape(QFrame::NoFrame);
    scrVoti->setStyleSheet(
        QStringLiteral("QScrollArea { background: %1; border-radius: 6px; }").arg(textplate::kPlate.name()));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("panVoti"));
    content->setStyleSheet(
        QStringLiteral("QWidget#panVoti { background: %1; }").arg(textplate::kPlate.name()));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(14);
    column->addWidget(buildTests(content));
    column->addWidget(buildFinal(content));
    column->addStretch(1);
    scrVoti->setWidget(content);

    btnEsci =
        makePushButton(this, QStringLiteral("btnEsci"), QStringLiteral("Esci"), QRect(40, 564, 180, 40));
    btnSalva =
        makePushButton(this, QStringLiteral("btnSalva"), QStringLiteral("Salva"), QRect(680, 564, 180, 40));
    connect(btnSalva, &QPushButton::clicked, this, &TfrmVotiCandidato::btnSalvaClick);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmVotiCandidato::btnEsciClick);
}

// Row 0 holds the headings and row 1+i holds test i. Column 0 is the name, columns 1..n the
// commissioners' marks, then the result, state and not-admitted columns. With n = 3 the marks are
// in 1-3, result in 4, state in 5, the notice in 6, and column 7 stretches.
QWidget *TfrmVotiCandidato::buildTests(QWidget *content)
{
    auto *box = new QWidget(content);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // With a single commissioner the headings change to "Voto" and "Voto della prova" instead of
    // numbered commissioners and "Media".
    const int n = m_rules.commissioners;
    const QFont head = fonts::verdana(9, true);
    grid->addWidget(label(box, QStringLiteral("Prova"), head), 0, 0);
    for (int k = 0; k < n; ++k)
        grid->addWidget(
            label(box, n > 1 ? QStringLiteral("Commissario %1").arg(k + 1) : QStringLiteral("Voto"), head), 0,
            1 + k);
    grid->addWidget(label(box, n > 1 ? QStringLiteral("Media") : QStringLiteral("Voto della prova"), head), 0,
                    1 + n);
    grid->addWidget(label(box, QStringLiteral("Stato"), head), 0, 2 + n);

    for (int i = 0; i < m_rules.tests.size(); ++i) {
        const Test &test = m_rules.tests[i];
        auto *name = label(box, QStringLiteral("%1\n(%2)").arg(test.name, range(test)), fonts::verdana(9));
        name->setObjectName(QStringLiteral("lblProva_%1").arg(i + 1));
        grid->addWidget(name, 1 + i, 0);
        TestRow row;
        for (int k = 0; k < n; ++k) {
            auto *e = new QLineEdit(box);
            e->setObjectName(QStringLiteral("txtVoto_%1_%2").arg(i + 1).arg(k + 1));
            e->setFont(fonts::verdana(11));
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setMaxLength(12);
            e->setFixedWidth(96);
            // The words a screen reader says: which test, which commissioner.
            e->setAccessibleName(n > 1 ? QStringLiteral("%1, commissario %2").arg(test.name).arg(k + 1)
                                       : test.name);
            // Routes focus-out and Enter to eventFilter, which validates the mark.
            e->installEventFilter(this);
            // textEdited fires only on typing, not on setText, so fill has to call showResults
            // itself.
            connect(e, &QLineEdit::textEdited, this, &TfrmVotiCandidato::showResults);
            grid->addWidget(e, 1 + i, 1 + k);
            row.marks.append(e);
        }
        row.result = label(box, QString(), fonts::verdana(11, true));
        row.result->setObjectName(QStringLiteral("lblVotoProva_%1").arg(i + 1));
        row.result->setMinimumWidth(90);
        row.result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(row.result, 1 + i, 1 + n);
        row.state = new QComboBox(box);
        row.state->setObjectName(QStringLiteral("cmbStato_%1").arg(i + 1));
        row.state->setFont(fonts::verdana(10));
        row.state->setAccessibleName(QStringLiteral("%1, stato").arg(test.name));
        // fill sets the index from int(state) and fieldMarks casts the index back to Attendance,
        // so this item order must follow the enum's order.
        for (Attendance a :
             {Attendance::Presente, Attendance::Assente, Attendance::Ritirato, Attendance::Escluso})
            row.state->addItem(TestMarksModel::stateText(a));
        // This signal also fires on programmatic changes, which is why fill blocks it.
        connect(row.state, &QComboBox::currentIndexChanged, this, &TfrmVotiCandidato::showResults);
        grid->addWidget(row.state, 1 + i, 2 + n);
        row.notAdmitted = label(box, QString(), fonts::verdana(10, true));
        row.notAdmitted->setObjectName(QStringLiteral("lblNonAmmesso_%1").arg(i + 1));
        row.notAdmitted->setStyleSheet(QStringLiteral("color: #A01010;"));
        grid->addWidget(row.notAdmitted, 1 + i, 3 + n);
        // Entry i of prove stands for m_rules.tests[i]; fill, fieldMarks, showResults and check
        // all index both by the same i.
        prove.append(row);
    }
    grid->setColumnStretch(4 + n, 1);
    return box;
}

// titoli and conteggi stay parallel to m_rules.titles, and for each index exactly one of them
// holds a widget.
QWidget *TfrmVotiCandidato::buildFinal(QWidget *content)
{
    auto *box = new QWidget(content);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    int row = 0;
    grid->addWidget(label(box, QStringLiteral("Per la graduatoria finale"), fonts::verdana(11, true)), row++,
                    0, 1, 2);
    const QString ink = QStringLiteral("color: %1;").arg(textplate::onPlate(kInk).name());
    if (!m_rules.titles.isEmpty())
        grid->addWidget(label(box, QStringLiteral("Titoli di preferenza posseduti"), fonts::verdana(9, true)),
                        row++, 0, 1, 2);
    for (int j = 0; j < m_rules.titles.size(); ++j) {
        const Title &t = m_rules.titles[j];
        // A counted title takes a number from 0 to 65535; any other title is a plain yes/no
        // checkbox.
        if (t.counted) {
            auto *spin = new QSpinBox(box);
            spin->setObjectName(QStringLiteral("spnTitolo_%1").arg(j + 1));
            spin->setRange(0, 65535);
            spin->setFixedWidth(80);
            spin->setAccessibleName(t.text);
            auto *words = label(box, t.text, fonts::verdana(9));
            words->setWordWrap(true);
            words->setBuddy(spin);
            grid->addWidget(spin, row, 0);
            grid->addWidget(words, row++, 1);
            // The null entries keep both lists aligned with the rules' title indices.
            titoli.append(nullptr);
            conteggi.append(spin);
        } else {
            auto *check = new QCheckBox(t.text, box);
            check->setObjectName(QStringLiteral("chkTitolo_%1").arg(j + 1));
            check->setFont(fonts::verdana(9));
            check->setStyleSheet(ink);
            check->setToolTip(t.text);
            grid->addWidget(check, row++, 0, 1, 2);
            titoli.append(check);
            conteggi.append(nullptr);
        }
    }
    if (!m_rules.reserves.isEmpty())
        grid->addWidget(label(box, QStringLiteral("Riserve richieste"), fonts::verdana(9, true)), row++, 0, 1,
                        2);
    for (int j = 0; j < m_rules.reserves.size(); ++j) {
        auto *check = new QCheckBox(m_rules.reserves[j].name, box);
        check->setObjectName(QStringLiteral("chkRiserva_%1").arg(j + 1));
        check->setFont(fonts::verdana(9));
        check->setStyleSheet(ink);
        grid->addWidget(check, row++, 0, 1, 2);
        riserve.append(check);
    }
    auto *date =
        label(box, QStringLiteral("Data di nascita (se diversa dal codice fiscale):"), fonts::verdana(9));
    txtDataNascita = new QLineEdit(box);
    txtDataNascita->setObjectName(QStringLiteral("txtDataNascita"));
    txtDataNascita->setFont(fonts::verdana(10));
    txtDataNascita->setMaxLength(10);
    txtDataNascita->setFixedWidth(120);
    txtDataNascita->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
    txtDataNascita->setAccessibleName(QStringLiteral("Data di nascita"));
    // Filtered like the mark fields, so a bad date is reported on leaving it. Enter here moves to
    // Salva, because nextField does not know this field.
    txtDataNascita->installEventFilter(this);
    date->setBuddy(txtDataNascita);
    grid->addWidget(date, row, 1);
    grid->addWidget(txtDataNascita, row++, 0);
    auto *gender = label(box, QStringLiteral("Genere"), fonts::verdana(9));
    cmbGenere = new QComboBox(box);
    cmbGenere->setObjectName(QStringLiteral("cmbGenere"));
    cmbGenere->setFont(fonts::verdana(10));
    // The item order matches the Gender enum through the int casts in fill and fieldMarks.
    cmbGenere->addItems(
        {QStringLiteral("dal codice fiscale"), QStringLiteral("femminile"), QStringLiteral("maschile")});
    cmbGenere->setAccessibleName(QStringLiteral("Genere"));
    gender->setBuddy(cmbGenere);
    grid->addWidget(cmbGenere, row, 0);
    grid->addWidget(gender, row++, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

// The dialog closes at once when loading fails. Otherwise focus goes to the first mark, when there
// is at least one test and one commissioner.
void TfrmVotiCandidato::FormShow()
{
    if (!load()) {
        close();
        return;
    }
    if (!prove.isEmpty() && !prove.first().marks.isEmpty())
        prove.first().marks.first()->setFocus();
}

// m_number is 1-based, and a number outside 1..count is reported with kSaveFirst. The record and
// the stored marks, with their slot data in m_slot, are kept as the baseline that save checks
// against. A problem text from loadMarks is only a warning and loading still succeeds; a
// SessionError fails it.
bool TfrmVotiCandidato::load()
{
    QString problem;
    try {
        SessionFile file(m_sessionPath);
        if (m_number < 1 || m_number > file.count()) {
            file.close();
            services().messages.warning(this, markstexts::kSaveFirst);
            return false;
        }
        m_record = file.read(m_number - 1);
        file.close();
        m_shown = competitionstore::loadMarks(m_sessionPath, m_number, &m_slot, &problem);
    } catch (const SessionError &e) {
        services().messages.error(this, e.text());
        return false;
    }
    if (!problem.isEmpty())
        services().messages.warning(this, problem);
    lblCandidato->setText(QStringLiteral("Scheda %1 - %2")
                              .arg(m_number)
                              .arg(text::trimmed(m_record.text(TScheda::Field::Concorrente))));
    fill(m_shown);
    // Compared at Esci in the fields' own terms.
    m_shown = fieldMarks();
    return true;
}

// A test missing from marks gets a default TestMarks from value(). Absent marks leave the field
// blank, and stored marks beyond the number of commissioners are not shown. A title counts as held
// when its number is above zero, and an invalid birth date shows as blank.
void TfrmVotiCandidato::fill(const CandidateMarks &marks)
{
    for (int i = 0; i < prove.size(); ++i) {
        const TestMarks tm = marks.tests.value(m_rules.tests[i].name);
        for (int k = 0; k < prove[i].marks.size(); ++k)
            prove[i].marks[k]->setText(k < tm.marks.size() && tm.marks[k] ? markText(*tm.marks[k])
                                                                          : QString());
        // Stops the state change from running showResults row by row before the other fields are
        // filled; one call at the end covers all.
        const QSignalBlocker quiet(prove[i].state);
        prove[i].state->setCurrentIndex(int(tm.state));
    }
    for (int j = 0; j < m_rules.titles.size(); ++j) {
        const int held = marks.titles.value(m_rules.titles[j].text);
        if (titoli[j])
            titoli[j]->setChecked(held > 0);
        else
            conteggi[j]->setValue(held);
    }
    for (int j = 0; j < m_rules.reserves.size(); ++j)
        riserve[j]->setChecked(marks.reserves.contains(m_rules.reserves[j].name));
    txtDataNascita->setText(marks.birthDate.isValid() ? formats::date(marks.birthDate) : QString());
    cmbGenere->setCurrentIndex(int(marks.gender));
    showResults();
}

// Reverses fill. A test is recorded only if at least one mark parses or its state is not Presente,
// so an untouched test is left out. Text that does not parse against the test's maximum gives an
// empty mark.
CandidateMarks TfrmVotiCandidato::fieldMarks() const
{
    CandidateMarks marks;
    for (int i = 0; i < prove.size(); ++i) {
        const Test &test = m_rules.tests[i];
        TestMarks tm;
        tm.state = Attendance(prove[i].state->currentIndex());
        bool any = false;
        for (QLineEdit *e : prove[i].marks) {
            tm.marks.append(parseMark(e->text(), test.maximum));
            any = any || tm.marks.last().has_value();
        }
        if (any || tm.state != Attendance::Presente)
            marks.tests.insert(test.name, tm);
    }
    for (int j = 0; j < m_rules.titles.size(); ++j) {
        // A checked plain title counts as 1, and a counted title gives its spin value; so a spin
        // at 3 stores 3 and zero is not stored.
        const int held = titoli[j] ? int(titoli[j]->isChecked()) : conteggi[j]->value();
        if (held > 0)
            marks.titles.insert(m_rules.titles[j].text, held);
    }
    for (int j = 0; j < m_rules.reserves.size(); ++j) {
        if (riserve[j]->isChecked())
            marks.reserves.append(m_rules.reserves[j].name);
    }
    marks.birthDate = formats::parseDate(text::trimmed(txtDataNascita->text()));
    marks.gender = Gender(cmbGenere->currentIndex());
    return marks;
}

void TfrmVotiCandidato::showResults()
{
    // result.tests is read by the same index as prove, so evaluate must return one entry per rule
    // test in the same order.
    const Result result = evaluate(m_rules, fieldMarks());
    for (int i = 0; i < prove.size(); ++i) {
        const TestResult &r = result.tests[i];
        const bool taking = r.standing == Standing::Taking;
        // Marks can be typed only while the test is being taken and the candidate is present; the
        // state can be changed only while the test is being taken.
        for (QLineEdit *e : prove[i].marks)
            e->setEnabled(taking && r.state == Attendance::Presente);
        prove[i].state->setEnabled(taking);
        prove[i].result->setText(taking && r.mark ? scoreText(*r.mark) : QString());
        prove[i].result->setStyleSheet(
            r.belowPass ? QStringLiteral("color: #A01010;")
                        : QStringLiteral("color: %1;").arg(textplate::onPlate(kInk).name()));
        // Explains why a row is closed: not admitted, or out of the tests.
        prove[i].notAdmitted->setText(r.standing == Standing::NotAdmitted ? markstexts::kNotAdmitted
                                      : r.standing == Standing::Out       ? markstexts::kNotTaking
                                                                          : QString());
    }
}

// Returns true for a valid field or a blank one. Mark fields are checked with parseMark against
// their own test's maximum, which fills in the error text. A field that is neither a mark nor the
// date always passes.
bool TfrmVotiCandidato::check(QLineEdit *field)
{
    QString error;
    if (field == txtDataNascita) {
        const QString t = text::trimmed(field->text());
        if (!t.isEmpty() && !formats::parseDate(t).isValid())
            error = kDateFormat;
    } else {
        for (int i = 0; i < prove.size(); ++i) {
            if (prove[i].marks.contains(field) && !text::trimmed(field->text()).isEmpty())
                parseMark(field->text(), m_rules.tests[i].maximum, &error);
        }
    }
    if (error.isEmpty())
        return true;
    // Asked once: the box takes the focus, which is no leaving of the field.
    m_checking = true;
    services().messages.warning(this, error);
    m_checking = false;
    // Puts the user back in the bad field with its text selected, ready to be typed over.
    field->setFocus();
    field->selectAll();
    return false;
}

// Stops at the first enabled mark that fails, test by test and left to right, and checks the date
// last. Disabled fields are not checked.
bool TfrmVotiCandidato::checkAll()
{
    for (const TestRow &row : prove) {
        for (QLineEdit *e : row.marks) {
            if (e->isEnabled() && !check(e))
                return false;
        }
    }
    return check(txtDataNascita);
}

// Walks all mark fields test by test, commissioners left to right. With two tests and two
// commissioners, the field after test 1 commissioner 2 is test 2 commissioner 1, if it is enabled.
// Gives null after the last enabled field or for a field not in the list.
QLineEdit *TfrmVotiCandidato::nextField(QLineEdit *field) const
{
    QList<QLineEdit *> order;
    for (const TestRow &row : prove)
        order.append(row.marks);
    const qsizetype at = order.indexOf(field);
    for (qsizetype k = at + 1; at >= 0 && k < order.size(); ++k) {
        if (order[k]->isEnabled())
            return order[k];
    }
    return nullptr;
}

bool TfrmVotiCandidato::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    // Focus lost to another window or to a popup, such as a combo list, does not trigger the
    // check, so switching away does not raise a message.
    if (field && event->type() == QEvent::FocusOut && !m_checking) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            check(field);
        // Returning false lets the line edit still handle its own focus-out.
        return false;
    }
    if (field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter leaves a good mark for the next one, as down a marked paper.
            if (check(field)) {
                QLineEdit *next = nextField(field);
                // Keeps the focus move from checking again the field just checked.
                m_checking = true;
                (next ? static_cast<QWidget *>(next) : btnSalva)->setFocus();
                m_checking = false;
            }
            // Enter is consumed even when the mark is bad, so it goes no further than the filter.
            return true;
        }
    }
    return DialogWindow::eventFilter(watched, event);
}

void TfrmVotiCandidato::btnSalvaClick()
{
    if (save())
        services().messages.information(this, markstexts::kSaved);
}

// Saves only after every enabled field passes. The record and slot read at load are the baseline;
// when storeCandidate reports that the stored copy differs, the user chooses. Overwrite retries
// with the other copy as the baseline, so a further change in between asks again. ShowTheirs
// reloads and drops the edits, and Stay keeps them unsaved. A SessionError means nothing was
// saved.
bool TfrmVotiCandidato::save()
{
    if (!checkAll())
        return false;
    const CandidateMarks marks = fieldMarks();
    TScheda seen = m_record;
    QByteArray seenSlot = m_slot;
    sessionwriter::Stored stored;
    try {
        for (;;) {
            stored = competitionstore::storeCandidate(m_sessionPath, m_rules, m_number, seen, marks,
                                                      services().clock.now(), &seen, &seenSlot);
            if (!stored.conflict)
                break;
            switch (conflict::ask(services().messages, this)) {
            case conflict::Choice::Overwrite:
                // Over the version the user was told about, and only that one.
                seen = stored.theirs;
                seenSlot = stored.theirsSlot;
                continue;
            case conflict::Choice::ShowTheirs:
                load();
                return false;
            case conflict::Choice::Stay:
                return false;
            }
        }
    } catch (const SessionError &) {
        services().messages.plain(this,
                                  QStringLiteral("Attenzione: il sistema non permette di salvare i voti "
                                                 "nell'archivio: nessun voto è stato salvato."));
        return false;
    }
    // Backup and log failures are reported as warnings but do not undo a save that succeeded.
    m_stored = true;
    QStringList warnings;
    if (stored.backupFailed)
        warnings.append(savetexts::kBackupFailed);
    if (stored.logFailed)
        warnings.append(savetexts::kLogFailed);
    if (!warnings.isEmpty())
        services().messages.warning(this, warnings.join(QStringLiteral("\r\n")));
    // What is on disk now is what the next Save checks against.
    load();
    return true;
}

// Closes at once when the fields match what was loaded. Otherwise mayClose decides, and may call
// save; when it returns false the dialog stays open.
void TfrmVotiCandidato::btnEsciClick()
{
    if (fieldMarks() != m_shown &&
        !marksentry::mayClose(services().messages, this, [this] { return save(); }))
        return;
    close();
}
