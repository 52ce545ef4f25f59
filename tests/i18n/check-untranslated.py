#!/usr/bin/env python3
"""Lists every Japanese string literal of the program's code that is neither inside a translate call
nor named in translations/source-only.txt. Usage: check-untranslated.py SOURCE_ROOT [FOLDER...]
(the folders default to all of the program's code)."""
import pathlib
import re
import sys

FOLDERS = ["src", "tools/hy3tool"]
TRANSLATE_CALLS = {"tr", "translate", "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "QT_TR_N_NOOP",
                   "QT_TRANSLATE_N_NOOP", "QT_TRANSLATE_NOOP3", "qtTrId", "QT_TRID_NOOP"}
JAPANESE = re.compile("[\u3000-\u30ff\u3400-\u9fff\uf900-\ufaff\uff01-\uffef]")
# A string literal, with an optional prefix (u8, u, L, R...); raw strings are not used here.
LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)


def blank_comments(text):
    def keep_lines(match):
        return re.sub(r"[^\n]", " ", match.group(0))
    # Literals first, so that "//" inside a string is not taken for a comment.
    out, pos = [], 0
    for match in re.finditer(r'"(?:[^"\\\n]|\\.)*"|//[^\n]*|/\*.*?\*/', text, re.S):
        out.append(text[pos:match.start()])
        token = match.group(0)
        out.append(token if token.startswith('"') else keep_lines(match))
        pos = match.end()
    out.append(text[pos:])
    return "".join(out)


def enclosing_call(text, start):
    """The name before the innermost '(' still open at start."""
    depth = 0
    i = start - 1
    while i >= 0:
        c = text[i]
        if c == '"':  # skip a literal backwards
            i -= 1
            while i >= 0 and not (text[i] == '"' and text[i - 1] != "\\"):
                i -= 1
        elif c == ")":
            depth += 1
        elif c == "(":
            if depth == 0:
                name = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*$", text[:i])
                return name.group(1) if name else ""
            depth -= 1
        elif c in ";{}" and depth == 0:
            return ""
        i -= 1
    return ""


def load_allowed(path):
    files, literals = set(), set()
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.split(" #", 1)[0].strip() if not line.startswith("#") else ""
        if not line:
            continue
        if ": " in line:
            name, literal = line.split(": ", 1)
            literals.add((name, literal.strip()))
        else:
            files.add(line)
    return files, literals


def main():
    root = pathlib.Path(sys.argv[1])
    allowed_files, allowed_literals = load_allowed(root / "translations" / "source-only.txt")
    found = []
    for folder in sys.argv[2:] or FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            name = path.relative_to(root).as_posix()
            if name in allowed_files:
                continue
            text = blank_comments(path.read_text(encoding="utf-8"))
            for match in LITERAL.finditer(text):
                body = match.group(1)
                if not JAPANESE.search(body) or (name, '"' + body + '"') in allowed_literals:
                    continue
                if enclosing_call(text, match.start()) in TRANSLATE_CALLS:
                    continue
                line = text.count("\n", 0, match.start()) + 1
                found.append(f'{name}:{line}: "{body}"')
    for entry in found:
        print(entry)
    if found:
        print(f"{len(found)} Japanese text(s) outside a translate call; translate them, or name them in "
              "translations/source-only.txt with the reason", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
