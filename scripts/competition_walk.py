#!/usr/bin/python3
"""A competition run from start to publication, as a board's secretary meets it,
through the desktop's accessibility interface (AT-SPI) and the keyboard under
Xvfb: log in, create a session, import twelve candidates from a CSV file, define
two written tests and an oral (30, pass mark 21, three commissioners), posts and a
reserve, type every commissioner's marks in "Voti della prova", give titles and a
reserve in "Voti del candidato", read the computed total in the editor, print
"Esito della prova" of the oral to a PDF, open the final ranking and publish it.
The files written are read back with independent readers (pdftotext, the CSV as
bytes, Apache PDFBox's PDF/A-1b preflight when installed).

Buttons are pressed through their accessible action in the window they belong to;
marks, names and choices are typed with xdotool. Screenshots go to the folder given.

Usage: competition_walk.py <screenshot folder> <program folder>   (run by a11y_check.sh)
"""
import glob
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_check as a  # noqa: E402  (its failures, select_first, check_names, label_text)
from a11y_check import app_node, key, log, shot, showing, type_text, visible_window, walk, wm_focus  # noqa: E402

import pyatspi  # noqa: E402

START = " Sintarel"
EDITOR = " Sintarel - Gestione sessione"
RULES = " Regole del concorso"
GRID = " Voti della prova"
MARKS = " Voti del candidato"
SELECTION = " Sintarel - Visualizzazione graduatorie"
SESSION = "Concorso istruttori 2026"
FINAL = " Graduatoria finale " + SESSION
OUTCOME = " Sintarel - Esito della prova"

# --- twelve candidates with valid fiscal codes --------------------------------------

_ODD = dict(zip("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                [1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 1, 0, 5, 7, 9, 13, 15, 17, 19, 21,
                 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23]))


def fiscal_code(letters, year, month, day, female):
    base = "%s%02d%s%02dH501" % (letters, year % 100, "ABCDEHLMPRST"[month - 1], day + (40 if female else 0))
    total = sum(_ODD[c] if i % 2 == 0 else (int(c) if c.isdigit() else ord(c) - 65) for i, c in enumerate(base))
    return base + chr(65 + total % 26)


# name, code letters, birth, female; then each test's marks (one per commissioner,
# or one for all three; "" for none) and the oral's state.
CANDIDATES = [
    ("ROSSI MARIO", "RSSMRA", (1990, 3, 12), False, ("21,50", "21,75", "21,75"), "22,34", "23"),
    ("BIANCHI ANNA", "BNCNNA", (1992, 7, 1), True, "24", "26", "25"),
    ("VERDI LUCA", "VRDLCU", (1988, 11, 23), False, "25", "25", "25"),
    ("ESPOSITO GIULIA", "SPSGLI", (1995, 2, 14), True, "26", "24", "25"),
    ("RUSSO MARCO", "RSSMRC", (1991, 9, 30), False, "20", "", ""),  # below the first pass mark
    ("FERRARI SARA", "FRRSRA", (1993, 5, 5), True, "28", "28", "27"),
    ("ROMANO PAOLO", "RMNPLA", (1989, 1, 17), False, "23", "23", "20"),  # below the oral's
    ("COLOMBO ELENA", "CLMLNE", (1994, 12, 2), True, "22", "24", ""),  # absent at the oral
    ("RICCI ANDREA", "RCCNDR", (1990, 6, 21), False, "27", "27", "23"),
    ("MARINO CHIARA", "MRNCHR", (1996, 4, 9), True, "24", "24", "24"),
    ("GRECO DAVIDE", "GRCDVD", (1987, 8, 11), False, "24", "24", "24"),
    ("BRUNO MARTA", "BRNMRT", (1997, 10, 28), True, "30", "29", "28"),
]
SERVICE = "Lodevole servizio, per non meno di un anno, nell'amministrazione che ha indetto il concorso"
CHILDREN = "Numero dei figli a carico"
RESERVE = "Volontari delle Forze armate"

# What the law's order gives: 50,00 shared by four, split by the titles in the
# list's order (service before children), 48,00 by age; three posts, one reserved
# to a volunteer who is eighth by merit.
PUBLISHED = """Posizione;Candidato;Punteggio;Esito\r
1;BRUNO MARTA;57,50;Vincitore\r
2;FERRARI SARA;55,00;Vincitore\r
3;ESPOSITO GIULIA;50,00;Idoneo\r
4;VERDI LUCA;50,00;Idoneo\r
5;RICCI ANDREA;50,00;Idoneo\r
6;BIANCHI ANNA;50,00;Idoneo\r
7;MARINO CHIARA;48,00;Idoneo\r
8;GRECO DAVIDE;48,00;Vincitore (riserva: Volontari delle Forze armate)\r
9;ROSSI MARIO;45,01;Idoneo\r
"""

app = None


def fail(message):
    a.failures.append(message)
    log("FAIL " + message)


def window(title):
    return a.shown_window(app, title)


def control(title, name, roles):
    w = window(title)
    if w is None:
        return None
    for n in walk(w):
        try:
            if n.name == name and showing(n) and n.getRoleName() in roles:
                return n
        except Exception:
            continue
    return None


def press(title, name):
    """Presses a control of one window (a button under a modal box is no choice)."""
    n = control(title, name, ("push button", "check box", "radio button", "page tab"))
    if n is None:
        fail("no %r in %r" % (name, title))
        return False
    n.queryAction().doAction(0)
    log("pressed %r in %r" % (name, title))
    time.sleep(0.7)
    return True


def set_spin(title, name, value):
    n = control(title, name, ("spin button",))
    if n is None:
        fail("no field %r in %r" % (name, title))
        return
    n.queryEditableText().setTextContents(value)
    time.sleep(0.3)


def text_of(title, name):
    n = control(title, name, ("text", "label", "spin button"))
    return a.label_text(n) if n is not None else None


def alert():
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and showing(w) and w.getRoleName() == "alert":
            return w
    return None


def answer_box(expect=None):
    """Waits for the message box, checks its words, closes it with Enter (its default button)."""
    end = time.time() + 10
    box = alert()
    while box is None and time.time() < end:
        time.sleep(0.3)
        box = alert()
    if box is None:
        fail("no message box%s" % ("" if expect is None else " saying %r" % expect))
        return
    words = " ".join(n.name or "" for n in walk(box))
    if expect is not None and expect not in words:
        fail("the message box says %r, not %r" % (words, expect))
    key("Return")
    end = time.time() + 10
    while alert() is not None and time.time() < end:
        time.sleep(0.3)


def click(node):
    """A mouse click in the middle of a control, where a user would click."""
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)
    time.sleep(0.6)


def choose_test(name):
    """Picks the next test in the marks grid's chooser, then the first mark's cell."""
    # A chooser is heard by the test it shows: the one combo box of the window.
    combo = next((n for n in walk(window(GRID)) if n.getRoleName() == "combo box"), None)
    if combo is None:
        fail("no test chooser in the marks grid")
        return
    click(combo)  # the list opens on the test shown; the next one is below it
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)  # the pointer would pick an item too
    key("Down", "Return")
    time.sleep(0.8)
    if combo.name != name:
        fail("the chooser shows %r, not %r" % (combo.name, name))
    # Then the first commissioner's cell of the first candidate, with the mouse.
    grid = control(GRID, "Voti della prova", ("table",))
    if grid is None:
        fail("no marks grid")
        return
    click(grid.queryTable().getAccessibleAt(0, 2))


def wait_file(pattern, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        found = glob.glob(pattern)
        if found:
            time.sleep(0.8)
            return found[0]
        time.sleep(0.4)
    fail("no file %s" % pattern)
    return None


def type_test(test, candidates_marks):
    """Types one test's marks a commissioner's column at a time: Enter moves down."""
    for commissioner in range(3):
        column = [m[commissioner] if isinstance(m, tuple) else m for m in candidates_marks]
        for v in column:
            if v:
                subprocess.run(["xdotool", "type", "--delay", "40", v], check=True)
            subprocess.run(["xdotool", "key", "Return"], check=True)
            time.sleep(0.15)
        time.sleep(0.3)
        key(*(["Up"] * len(column)))
        key("Right")
    shot("c%02d-voti-prova-%d" % (8 + test, test + 1))


def main(folder):
    global app
    app = app_node()
    with open(os.path.join(folder, "candidati.csv"), "w", encoding="utf-8") as f:
        f.write("Candidato;Codice fiscale;Provenienza;Data esame\r\n")
        for name, letters, (y, m, d), female, *_ in CANDIDATES:
            f.write("%s;%s;Roma;10/06/2026\r\n" % (name, fiscal_code(letters, y, m, d, female)))

    visible_window(app, " Sintarel - Accesso") or sys.exit(1)
    wm_focus(" Sintarel - Accesso")
    type_text("pomodorigialli")
    key("Return")
    visible_window(app, START) or sys.exit(1)
    press(START, "Crea nuova sessione")
    visible_window(app, " Sintarel - Creazione nuova sessione") or sys.exit(1)
    type_text(SESSION)
    press(" Sintarel - Creazione nuova sessione", "Applica e chiudi")
    answer_box()
    visible_window(app, START) or sys.exit(1)

    # Twelve candidates from a CSV file, through the import's preview.
    press(START, "Apri sessione esistente")
    opening = " Sintarel - Apertura sessione"
    visible_window(app, opening) or sys.exit(1)
    a.select_first(app, "Elenco delle sessioni")
    press(opening, "Importa candidati")
    time.sleep(1.5)
    type_text(os.path.join(folder, "candidati.csv"))
    key("Return")
    time.sleep(1.5)
    shot("c01-anteprima")
    press(" Importa candidati", "Importa")
    answer_box("12")
    wm_focus(opening)
    press(opening, "Apri archivio")
    visible_window(app, EDITOR) or sys.exit(1)

    # The rules: three tests of 30 with pass mark 21, three commissioners.
    press(EDITOR, "Concorso")
    visible_window(app, RULES) or sys.exit(1)
    a.check_names(window(RULES))
    for name in ("Prima prova scritta", "Seconda prova scritta", "Prova orale"):
        press(RULES, "Aggiungi prova")
        key("ctrl+a")
        type_text(name)
        key("Return")
    key("Right", "F2")
    key("Down", "Down", "Return")  # scritta -> pratica -> orale
    set_spin(RULES, "Commissari", "3")
    shot("c02-prove")
    # The final ranking's page: the law's titles are there already; three posts, one reserved.
    press(RULES, "Graduatoria finale")
    set_spin(RULES, "Posti", "3")
    press(RULES, "Aggiungi riserva")
    key("ctrl+a")
    type_text(RESERVE)
    key("Return")
    shot("c03-graduatoria-finale")
    press(RULES, "Salva")  # no question: the imported candidates hold no totals to lose
    answer_box("sono state salvate")
    press(RULES, "Voti della prova")
    visible_window(app, GRID) or sys.exit(1)
    a.check_names(window(GRID))

    for test in range(3):
        type_test(test, [c[4 + test] for c in CANDIDATES])
        if test == 2:
            # Colombo did not come to the oral: row 8, the state column.
            key("ctrl+Home")
            key(*(["Down"] * 7))
            key("End", "F2")
            type_text("Assente")
            key("Return")
        press(GRID, "Salva")
        answer_box("sono stati salvati")
        if test < 2:
            wm_focus(GRID)
            choose_test(("Seconda prova scritta", "Prova orale")[test])
    shot("c11-voti-orale")
    press(GRID, "Esci")
    press(RULES, "Esci")

    # Titles and a reserve, candidate by candidate.
    def candidate(number, action):
        press(EDITOR, "Prima")
        for _ in range(number - 1):
            press(EDITOR, "Avanti")
        press(EDITOR, "Voti")
        visible_window(app, MARKS) or sys.exit(1)
        a.check_names(window(MARKS))
        action()
        press(MARKS, "Salva")
        answer_box()
        if window(MARKS) is not None:
            press(MARKS, "Esci")

    candidate(3, lambda: set_spin(MARKS, CHILDREN, "2"))
    candidate(9, lambda: set_spin(MARKS, CHILDREN, "1"))
    candidate(4, lambda: press(MARKS, SERVICE))
    candidate(11, lambda: press(MARKS, RESERVE))

    # The computed total in the editor: (21,67 + 22,34) / 2 = 22,005 -> 22,01, plus 23.
    press(EDITOR, "Prima")
    shot("c12-editor")
    score = text_of(EDITOR, "Punteggio totale")
    if score != "45,01":
        fail("the editor shows the total %r, not 45,01" % score)
    press(EDITOR, "Esci")
    visible_window(app, START) or sys.exit(1)

    # "Esito della prova" of the oral, printed to a PDF through the print dialog.
    press(START, "Visualizza graduatorie")
    visible_window(app, SELECTION) or sys.exit(1)
    a.select_first(app, "Elenco delle sessioni")
    press(SELECTION, "Esito della prova")
    time.sleep(1)
    key("End", "Return")
    visible_window(app, OUTCOME) or sys.exit(1)
    press(OUTCOME, "Stampa esito")
    answer_box()  # Sì
    time.sleep(1.5)
    shot("c13-stampa")
    key("Return")
    printed = wait_file(os.path.join(folder, "Esito della prova*.pdf"))
    if printed:
        text = subprocess.run(["pdftotext", "-layout", printed, "-"], capture_output=True, text=True).stdout
        for expected in ("Esito della prova Prova orale " + SESSION, "ROMANO PAOLO", "Non idoneo",
                         "TOTALE CANDIDATI:           10"):
            if expected not in text:
                fail("%r missing from the printed outcome" % expected)
    wm_focus(OUTCOME)
    press(OUTCOME, "Esci")

    # The final ranking, with its reasons, then published.
    press(SELECTION, "Graduatoria finale")
    visible_window(app, FINAL) or sys.exit(1)
    a.check_names(window(FINAL))
    shot("c14-graduatoria-finale")
    lines = [n.name for n in walk(window(FINAL)) if n.getRoleName() in ("list item", "table cell")]
    joined = "\n".join(lines)
    for expected in ("precede per titolo di preferenza: " + SERVICE[:20], "precede per minore et\u00e0",
                     "Vincitore (riserva: " + RESERVE + ")"):
        if expected not in joined:
            fail("%r not on screen in the final ranking" % expected)
    press(FINAL, "Pubblica\u2026")
    time.sleep(1.5)
    key("Return")  # the save dialog's suggested name
    pdf = wait_file(os.path.join(folder, "Graduatoria finale " + SESSION + ".pdf"))
    csv = os.path.join(folder, "Graduatoria finale " + SESSION + ".csv")
    answer_box("Sono stati salvati i file")
    if pdf:
        with open(csv, "rb") as f:
            data = f.read()
        if data != PUBLISHED.encode("utf-8"):
            fail("the published CSV reads %r" % data)
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True).stdout
        if "GRECO DAVIDE" not in text or "RSSMRA" in text or "precede" in text:
            fail("the published PDF shows what it should not, or lacks a winner:\n" + text)
        jars = ["preflight", "pdfbox2", "fontbox2", "xmpbox", "commons-logging", "javax.activation", "jaxb-api"]
        paths = ["/usr/share/java/%s.jar" % j for j in jars]
        if all(os.path.exists(p) for p in paths):
            check = subprocess.run(["java", "-cp", ":".join(paths), "org.apache.pdfbox.preflight.Validator_A1b",
                                    pdf], capture_output=True, text=True)
            if check.returncode != 0:
                fail("the published PDF is not PDF/A-1b: " + check.stdout[-500:])
            else:
                log("the published PDF is a valid PDF/A-1b file")
    press(FINAL, "Esci")
    press(SELECTION, "Annulla")
    press(START, "Esci")
    if a.failures:
        for message in a.failures:
            log("FAIL " + message)
        sys.exit(1)
    log("competition walk passed")


if __name__ == "__main__":
    main(sys.argv[2])
