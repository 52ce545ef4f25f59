#!/usr/bin/env python3
"""Lists the string literals of the readers and the feed import (src/core, src/gtfs) that read as an
English sentence outside a translate call: their messages are worded where they are made, in
Japanese through QCoreApplication::translate, so that every program shows them in its language.
Usage: check-english-messages.py SOURCE_ROOT"""
import pathlib
import re
import runpy
import sys
import types

FOLDERS = ["src/core", "src/gtfs"]
# Words of a sentence: three in a row, lower case, as "is not in".
PROSE = re.compile(r"\b[a-z]{2,}\s+[a-z]{2,}\s+[a-z]{2,}\b")
# Texts for the developer, never shown to a user.
DEVELOPER_CALLS = {"qFatal", "qWarning", "qDebug", "qCritical", "qInfo", "Q_ASSERT_X"}


def main():
    root = pathlib.Path(sys.argv[1])
    # The literal and comment rules of the check beside this one.
    untranslated = types.SimpleNamespace(
        **runpy.run_path(str(pathlib.Path(__file__).with_name("check-untranslated.py"))))
    found = []
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            text = untranslated.blank_comments(path.read_text(encoding="utf-8"))
            for match in untranslated.LITERAL.finditer(text):
                body = match.group(1)
                if not PROSE.search(body):
                    continue
                call = untranslated.enclosing_call(text, match.start())
                if call in untranslated.TRANSLATE_CALLS or call in DEVELOPER_CALLS:
                    continue
                line = text.count("\n", 0, match.start()) + 1
                found.append(f'{path.relative_to(root).as_posix()}:{line}: "{body}"')
    for entry in found:
        print(entry)
    if found:
        print(f"{len(found)} English message(s) outside a translate call; write them in Japanese with "
              "QCoreApplication::translate and give the English in translations/en", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
