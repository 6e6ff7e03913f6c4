#pragma once

#include "archive/record.h"
#include "common/DialogWindow.h"
#include "competition/competition.h"

#include <QByteArray>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

// " Voti del candidato": the marks of one stored record, test by test, with
// the test's mark as computed and "Non ammesso" where a written or practical
// test was not passed; below, what the final ranking needs (titles, reserves,
// birth date, gender). Salva stores the marks with the record's computed total
// and flag, asking when another user changed either since they were shown.
class TfrmVotiCandidato : public DialogWindow
{
    Q_OBJECT
public:
    TfrmVotiCandidato(Services &services, const QString &sessionPath, const competition::Rules &rules,
                      qint64 number, QWidget *owner);

    struct TestRow {
        QList<QLineEdit *> marks; // one per commissioner, or the one mark
        QComboBox *state = nullptr;
        QLabel *result = nullptr;      // the test's mark as computed
        QLabel *notAdmitted = nullptr; // "Non ammesso" and the like
    };

    QLabel *lblTitolo;
    QLabel *lblCandidato;
    QScrollArea *scrVoti;
    QList<TestRow> prove;       // in the rules' order
    QList<QCheckBox *> titoli;  // yes/no titles (nullptr where counted)
    QList<QSpinBox *> conteggi; // counted titles (nullptr where yes/no)
    QList<QCheckBox *> riserve; // reserve categories, in the rules' order
    QLineEdit *txtDataNascita;
    QComboBox *cmbGenere;
    QPushButton *btnEsci;
    QPushButton *btnSalva;

    // The marks the fields hold (fields that do not read as a mark give none).
    competition::CandidateMarks fieldMarks() const;
    bool stored() const { return m_stored; }

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void btnSalvaClick();
    void btnEsciClick();

private:
    void build();
    QWidget *buildTests(QWidget *content);
    QWidget *buildFinal(QWidget *content);
    // Reads the record and its marks as stored now; false when it cannot.
    bool load();
    void fill(const competition::CandidateMarks &marks);
    void showResults();
    // A mark field or the birth date being left: false, with the message, when refused.
    bool check(QLineEdit *field);
    bool checkAll();
    bool save();
    QLineEdit *nextField(QLineEdit *field) const;

    QString m_sessionPath;
    competition::Rules m_rules;
    qint64 m_number;
    TScheda m_record = TScheda::blank();
    QByteArray m_slot;
    competition::CandidateMarks m_shown;
    bool m_stored = false;
    bool m_checking = false;
};
