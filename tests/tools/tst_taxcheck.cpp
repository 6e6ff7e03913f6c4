/*
 * Exercises the fiscal code and VAT number check windows by placing text as the editor would,
 * typing key by key and clicking or pressing buttons. Each test then compares the messages
 * collected by the test app's fake message sink and whether the window closed. The data tables
 * pair a placed text and a typed text with the expected message list and a close flag. A length
 * warning keeps the window open with focus back in the field, while a completed check, valid or
 * not, closes it. The last test checks how the editor's opening call picks a window from the
 * field's text, what text it hands over, and that the window is discarded afterwards.
 */
#include "editor/Torneo.h"
#include "support/testapp.h"
#include "tools/CodFisc.h"
#include "tools/PartitaIVA.h"
#include "tools/ToolActions.h"

#include <QLineEdit>
#include <QPushButton>

using Kind = Messages::Kind;
using Shown = FakeMessages::Shown;

namespace
{
// Expected as a Warning whenever the field does not hold exactly 16 characters, and the window
// then stays open.
const QString kCodLength =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCodValid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kCodWrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
const QString kIvaLength =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
// The wrong-number message joins its sentences with carriage return and line feed pairs, so
// comparisons must keep the \r\n exactly.
const QString kIvaWrong =
    QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                   "Non è quindi possibile fornire informazioni relative all'Ufficio IVA "
                   "che lo ha rilasciato.");
// Builds the valid-number message: the office is appended straight after "Comune di" with no
// blank, so callers pass it with a leading space, and an office with no name gives "di.".
QString ivaValid(const QString &office)
{
    return QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                          "E' stato rilasciato dall'Ufficio IVA del Comune di") +
           office + u'.';
}
} // namespace

// QTest data columns and QFETCH need the message list type registered with the meta-type system.
Q_DECLARE_METATYPE(QList<FakeMessages::Shown>)

// The fiscal code and VAT number check windows, driven as a user would, and the
// editor's choice between them.
class TestTaxCheck : public QObject
{
    Q_OBJECT
private slots:
    void codFiscCheck_data();
    void codFiscCheck();
    void codFiscTyping();
    void codFiscEnter();
    void codFiscClose();
    void partitaIvaCheck_data();
    void partitaIvaCheck();
    void partitaIvaKeyFilter();
    void editorChoosesWindow_data();
    void editorChoosesWindow();
};

void TestTaxCheck::codFiscCheck_data()
{
    QTest::addColumn<QString>("placed"); // as the editor hands it over
    QTest::addColumn<QString>("typed");  // then typed key by key
    QTest::addColumn<QList<Shown>>("shown");
    QTest::addColumn<bool>("closes");
    QTest::newRow("valid") << ""
                           << "RSSMRA85T10A562S" << QList<Shown>{{Kind::Information, kCodValid}} << true;
    // Lower-case keys become capitals while typing, so this row checks the same code as the first.
    QTest::newRow("typed in lower case")
        << ""
        << "rssmra85t10a562s" << QList<Shown>{{Kind::Information, kCodValid}} << true;
    // A is worth 1 in the eight odd places and 0 in the seven even ones, a sum of 8, which names
    // the ninth letter I; fifteen zeros give the same sum.
    QTest::newRow("fifteen A + I") << ""
                                   << "AAAAAAAAAAAAAAAI" << QList<Shown>{{Kind::Information, kCodValid}}
                                   << true;
    QTest::newRow("fifteen zeros + I")
        << ""
        << "000000000000000I" << QList<Shown>{{Kind::Information, kCodValid}} << true;
    QTest::newRow("fifteen A + B") << ""
                                   << "AAAAAAAAAAAAAAAB" << QList<Shown>{{Kind::Warning, kCodWrong}} << true;
    // Text placed in lower case is accepted too, although the engine's own isValid rejects lower
    // case.
    QTest::newRow("placed in lower case") << "rssmra85t10a562s"
                                          << "" << QList<Shown>{{Kind::Information, kCodValid}} << true;
    // Placed text keeps its inner blank, so it passes the length check and fails the check letter.
    QTest::newRow("a blank inside") << "RSSMRA 5T10A562S"
                                    << "" << QList<Shown>{{Kind::Warning, kCodWrong}} << true;
    QTest::newRow("accented letter") << QString::fromUtf16(u"RSSMRÀ85T10A562S") << ""
                                     << QList<Shown>{{Kind::Warning, kCodWrong}} << true;
    QTest::newRow("empty") << ""
                           << "" << QList<Shown>{{Kind::Warning, kCodLength}} << false;
    QTest::newRow("15 characters") << ""
                                   << "AAAAAAAAAAAAAAA" << QList<Shown>{{Kind::Warning, kCodLength}} << false;
    // Typing stops at 16: the 17th key is lost and the code checks as 16.
    QTest::newRow("17 typed") << ""
                              << "AAAAAAAAAAAAAAAIX" << QList<Shown>{{Kind::Information, kCodValid}} << true;
    QTest::newRow("17 placed, not cut") << "AAAAAAAAAAAAAAAIX"
                                        << "" << QList<Shown>{{Kind::Warning, kCodLength}} << false;
    // The trailing blank is kept, making 17 characters, so the length warning is shown.
    QTest::newRow("placed with a blank at the end is not trimmed")
        << "AAAAAAAAAAAAAAAI "
        << "" << QList<Shown>{{Kind::Warning, kCodLength}} << false;
}

void TestTaxCheck::codFiscCheck()
{
    QFETCH(QString, placed);
    QFETCH(QString, typed);
    QFETCH(QList<Shown>, shown);
    QFETCH(bool, closes);
    TestApp t;
    TfrmCodFisc frm(t.app());
    frm.placeText(placed);
    frm.show();
    // The code field must hold focus on opening, and gets it back after a length warning.
    QCOMPARE(frm.focusWidget(), frm.txtCodFisc);
    QCOMPARE(frm.txtCodFisc->text(), placed);
    typeText(frm.txtCodFisc, typed);
    QTest::mouseClick(frm.btnControlla, Qt::LeftButton);
    QCOMPARE(t.messages().take(), shown);
    QCOMPARE(frm.isVisible(), !closes);
    if (!closes)
        QCOMPARE(frm.focusWidget(), frm.txtCodFisc);
}

void TestTaxCheck::codFiscTyping()
{
    TestApp t;
    TfrmCodFisc frm(t.app());
    frm.show();
    // Capitals at once, blanks at either end gone at once, accented letters kept.
    typeText(frm.txtCodFisc, QStringLiteral("  rs"));
    QCOMPARE(frm.txtCodFisc->text(), QStringLiteral("RS"));
    typeText(frm.txtCodFisc, QStringLiteral(" s"));
    // The blank typed after RS is removed at once, so only the s remains and becomes S.
    QCOMPARE(frm.txtCodFisc->text(), QStringLiteral("RSS"));
    typeText(frm.txtCodFisc, QStringLiteral("è"));
    // The accented letter is kept, and kept in lower case, unlike plain letters.
    QCOMPARE(frm.txtCodFisc->text(), QStringLiteral("RSSè"));
    // An edit in the middle keeps the caret where it was.
    QTest::keyClick(frm.txtCodFisc, Qt::Key_Backspace);
    QTest::keyClick(frm.txtCodFisc, Qt::Key_Left);
    typeText(frm.txtCodFisc, QStringLiteral("m"));
    QCOMPARE(frm.txtCodFisc->text(), QStringLiteral("RSMS"));
    QCOMPARE(frm.txtCodFisc->cursorPosition(), 3);

    // An over-long handed-over text may be shortened but not lengthened.
    frm.placeText(QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    // With 18 characters the text is over the limit of 16, so a key typed at the end is refused.
    frm.txtCodFisc->end(false);
    typeText(frm.txtCodFisc, QStringLiteral("S"));
    QCOMPARE(frm.txtCodFisc->text(), QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    QTest::keyClick(frm.txtCodFisc, Qt::Key_Backspace);
    // At 17 characters the text is still over 16, so this key is refused as well.
    typeText(frm.txtCodFisc, QStringLiteral("s"));
    QCOMPARE(frm.txtCodFisc->text(), QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    QTest::keyClick(frm.txtCodFisc, Qt::Key_Backspace);
    QTest::keyClick(frm.txtCodFisc, Qt::Key_Backspace);
    // Two more Backspaces leave 15 characters; x makes 16 and y is lost.
    typeText(frm.txtCodFisc, QStringLiteral("xy"));
    QCOMPARE(frm.txtCodFisc->text(), QStringLiteral("ABCDEFGHIJKLMNOX"));
}

void TestTaxCheck::codFiscEnter()
{
    TestApp t;
    TfrmCodFisc frm(t.app());
    frm.show();
    typeText(frm.txtCodFisc, QStringLiteral("AAAAAAAAAAAAAAAI"));
    // Enter leads to the check button without checking.
    QTest::keyClick(frm.txtCodFisc, Qt::Key_Return);
    QCOMPARE(frm.focusWidget(), frm.btnControlla);
    QCOMPARE(t.messages().take(), QList<Shown>());
    QVERIFY(frm.isVisible());
    // Enter again, now on the button, checks.
    QTest::keyClick(frm.btnControlla, Qt::Key_Return);
    // Enter on the focused button runs the same check as a click, and the valid code closes the
    // window.
    QCOMPARE(t.messages().take(), QList<Shown>({{Kind::Information, kCodValid}}));
    QVERIFY(!frm.isVisible());
}

void TestTaxCheck::codFiscClose()
{
    TestApp t;
    TfrmCodFisc frm(t.app());
    frm.show();
    typeText(frm.txtCodFisc, QStringLiteral("AAAAAAAAAAAAAAAI"));
    // Chiudi closes without a check.
    QTest::mouseClick(frm.btnChiudi, Qt::LeftButton);
    QCOMPARE(t.messages().take(), QList<Shown>());
    QVERIFY(!frm.isVisible());
}

void TestTaxCheck::partitaIvaCheck_data()
{
    QTest::addColumn<QString>("placed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<Shown>>("shown");
    QTest::addColumn<bool>("closes");
    // The only non-zero digit among the first ten is a 1 in the tenth place, which counts doubled
    // as 2, so the check digit is 10 minus 2, that is 8; digits 8 to 10 give office 001.
    QTest::newRow("Torino") << ""
                            << "00000000018" << QList<Shown>{{Kind::Information, ivaValid(" Torino")}}
                            << true;
    // Digits 8 to 10 read 120; the 1 in place 8 doubles to 2 and the 2 in place 9 counts as it is,
    // a sum of 4 and a check digit of 6. Offices 120 and 101 share the same name.
    QTest::newRow("Bologna 2 from 120")
        << "00000001206"
        << "" << QList<Shown>{{Kind::Information, ivaValid(" Bologna 2")}} << true;
    QTest::newRow("Bologna 2 from 101")
        << ""
        << "00000001016" << QList<Shown>{{Kind::Information, ivaValid(" Bologna 2")}} << true;
    QTest::newRow("Forlì") << ""
                           << "00000000406"
                           << QList<Shown>{{Kind::Information, ivaValid(QStringLiteral(" Forlì"))}} << true;
    // Office 000 has no entry: the sentence ends "di."
    QTest::newRow("eleven zeros") << ""
                                  << "00000000000" << QList<Shown>{{Kind::Information, ivaValid("")}} << true;
    QTest::newRow("office 103") << ""
                                << "00000001032" << QList<Shown>{{Kind::Information, ivaValid("")}} << true;
    // Same ten digits as the Torino row but with 7 instead of the check digit 8; a wrong number
    // still closes the window after its warning.
    QTest::newRow("Torino, wrong digit") << ""
                                         << "00000000017" << QList<Shown>{{Kind::Warning, kIvaWrong}} << true;
    QTest::newRow("Bologna 2, wrong digit")
        << ""
        << "00000001205" << QList<Shown>{{Kind::Warning, kIvaWrong}} << true;
    // Placed text is not filtered, so the letter reaches the check, passes the length test and
    // fails the digit test.
    QTest::newRow("a letter inside eleven") << "0000A000018"
                                            << "" << QList<Shown>{{Kind::Warning, kIvaWrong}} << true;
    QTest::newRow("empty") << ""
                           << "" << QList<Shown>{{Kind::Warning, kIvaLength}} << false;
    QTest::newRow("10 digits") << ""
                               << "0000000001" << QList<Shown>{{Kind::Warning, kIvaLength}} << false;
    // Typing stops at eleven digits, so the trailing 0 is dropped and the number checked is the
    // Torino one.
    QTest::newRow("12 typed, the 12th lost")
        << ""
        << "000000000180" << QList<Shown>{{Kind::Information, ivaValid(" Torino")}} << true;
    // Placed text is neither filtered nor cut, so twelve digits give the length warning.
    QTest::newRow("12 placed, not cut") << "000000000180"
                                        << "" << QList<Shown>{{Kind::Warning, kIvaLength}} << false;
}

void TestTaxCheck::partitaIvaCheck()
{
    QFETCH(QString, placed);
    QFETCH(QString, typed);
    QFETCH(QList<Shown>, shown);
    QFETCH(bool, closes);
    TestApp t;
    TfrmPartitaIva frm(t.app());
    frm.placeText(placed);
    frm.show();
    QCOMPARE(frm.focusWidget(), frm.txtPartitaIva);
    QCOMPARE(frm.txtPartitaIva->text(), placed);
    typeText(frm.txtPartitaIva, typed);
    QTest::mouseClick(frm.btnControlla, Qt::LeftButton);
    QCOMPARE(t.messages().take(), shown);
    QCOMPARE(frm.isVisible(), !closes);
    if (!closes)
        QCOMPARE(frm.focusWidget(), frm.txtPartitaIva);
}

void TestTaxCheck::partitaIvaKeyFilter()
{
    TestApp t;
    TfrmPartitaIva frm(t.app());
    frm.show();
    QLineEdit *field = frm.txtPartitaIva;
    // Letters, the blank, punctuation and the accented letter are all dropped as keys, leaving
    // only the four digits.
    typeText(field, QStringLiteral("1a2 B.3-,è4"));
    QCOMPARE(field->text(), QStringLiteral("1234"));
    // Home and End do not move the caret; the arrows, Backspace and Delete work.
    QTest::keyClick(field, Qt::Key_Home);
    typeText(field, QStringLiteral("5"));
    QCOMPARE(field->text(), QStringLiteral("12345"));
    // Two Lefts put the caret between 3 and 4; End is ignored, so 6 goes there. Backspace then
    // removes the 6 and Delete removes the 4.
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_End);
    typeText(field, QStringLiteral("6"));
    QCOMPARE(field->text(), QStringLiteral("123645"));
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Delete);
    QCOMPARE(field->text(), QStringLiteral("1235"));
    QTest::keyClick(field, Qt::Key_Right);
    typeText(field, QStringLiteral("7"));
    QCOMPARE(field->text(), QStringLiteral("12357"));
    // Shortcuts and the numeric keypad.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("1235"));
    // A keypad digit carries the keypad modifier and is still accepted.
    QTest::keyClick(field, Qt::Key_8, Qt::KeypadModifier);
    QCOMPARE(field->text(), QStringLiteral("12358"));
    // Tab is a discarded key too; Enter moves on to the check button.
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(frm.focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Enter);
    QCOMPARE(frm.focusWidget(), frm.btnControlla);
    QCOMPARE(t.messages().take(), QList<Shown>());
}

void TestTaxCheck::editorChoosesWindow_data()
{
    // The field column is what the editor holds, window is the object name of the window expected
    // to open, and handed is the text that window shows on opening.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("handed");
    QTest::newRow("eleven digits") << "00000000018"
                                   << "frmPartitaIva"
                                   << "00000000018";
    // Text that is all digits once trimmed goes to the VAT window trimmed, whatever its length, as
    // the sixteen-digit row shows.
    QTest::newRow("digits with blanks around") << " 123 "
                                               << "frmPartitaIva"
                                               << "123";
    QTest::newRow("sixteen digits") << "0000000000000018"
                                    << "frmPartitaIva"
                                    << "0000000000000018";
    QTest::newRow("fiscal code") << "RSSMRA85T10A562S"
                                 << "frmCodFisc"
                                 << "RSSMRA85T10A562S";
    // An inner blank means the text is not all digits, so it goes to the fiscal code window
    // unchanged.
    QTest::newRow("digits and a blank") << "123 456"
                                        << "frmCodFisc"
                                        << "123 456";
    QTest::newRow("empty") << ""
                           << "frmCodFisc"
                           << "";
    // Blanks only trim to empty, and empty text goes to the fiscal code window.
    QTest::newRow("blanks only") << "   "
                                 << "frmCodFisc"
                                 << "";
}

void TestTaxCheck::editorChoosesWindow()
{
    QFETCH(QString, field);
    QFETCH(QString, window);
    QFETCH(QString, handed);
    TestApp t;
    TfrmTorneo *editor = t->frmTorneo();
    editor->txtCodiceFiscale->setText(field);
    QString opened, text;
    QWidget *owner = nullptr;
    // The callback records the window it receives, that window's parent and the text in its field,
    // then closes it with Chiudi, which shows no message.
    whenModal([&](QWidget *w) {
        opened = w->objectName();
        owner = w->parentWidget();
        // Only the field named for the expected window is read, so a wrong window leaves text
        // empty and fails the text check as well as the name check.
        if (auto *edit = w->findChild<QLineEdit *>(window == u"frmCodFisc" ? QStringLiteral("txtCodFisc")
                                                                           : QStringLiteral("txtPartitaIva")))
            text = edit->text();
        if (auto *close = w->findChild<QPushButton *>(QStringLiteral("btnChiudi")))
            QTest::mouseClick(close, Qt::LeftButton);
    });
    tools::openTaxCodeCheck(t.app(), editor->txtCodiceFiscale->text(), editor);
    QCOMPARE(opened, window);
    QCOMPARE(owner, static_cast<QWidget *>(editor));
    QCOMPARE(text, handed);
    // The editor's field is left as it was.
    QCOMPARE(editor->txtCodiceFiscale->text(), field);
    QCOMPARE(t.messages().take(), QList<Shown>());
    // The window is discarded when it closes.
    QVERIFY(!editor->findChild<QWidget *>(window));
}

SINTAREL_TEST_MAIN(TestTaxCheck)
#include "tst_taxcheck.moc"
