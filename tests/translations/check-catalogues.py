#!/usr/bin/env python3
"""The translation catalogues against the sources.

check-catalogues.py LUPDATE SOURCE_ROOT

lupdate, run on the sources into a copy of each catalogue in translations/, finds no text that is
new or gone; every entry of a language's catalogue (translations/quorvane_<language>.ts) is
translated: none unfinished, vanished or obsolete, no plural form left empty. The template,
translations/quorvane.ts, holds the texts without translations.
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            key = (name, message.findtext('source'), message.findtext('comment') or '')
            found[key] = message
    return found


def describe(key):
    context, source, comment = key
    return f'{context}: "{source}"' + (f' ({comment})' if comment else '')


def unfinished(message):
    translation = message.find('translation')
    if translation is None or translation.get('type') in ('unfinished', 'vanished', 'obsolete'):
        return True
    if message.get('numerus') == 'yes':
        forms = translation.findall('numerusform')
        return not forms or any(not (form.text or '').strip() for form in forms)
    return not (translation.text or '').strip()


def main():
    lupdate, root = sys.argv[1], pathlib.Path(sys.argv[2])
    catalogues = sorted((root / 'translations').glob('quorvane*.ts'))
    if not any(path.name != 'quorvane.ts' for path in catalogues) or not (root / 'translations/quorvane.ts').exists():
        print('translations/ needs the template quorvane.ts and at least one quorvane_<language>.ts')
        return 1
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        copies = []
        for path in catalogues:
            copy = pathlib.Path(folder) / path.name
            shutil.copyfile(path, copy)
            copies.append(copy)
        # The same sources and options as the build's update_translations target.
        run = subprocess.run([lupdate, '-silent', '-locations', 'none', '-no-obsolete', '-extensions', 'cpp,h,qml',
                              str(root / 'src/core'), str(root / 'src/app'), '-ts', *map(str, copies)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            return 1
        for path, copy in zip(catalogues, copies):
            committed, current = messages(path), messages(copy)
            for key in current.keys() - committed.keys():
                problems.append(f'{path.name}: new text {describe(key)}')
            for key in committed.keys() - current.keys():
                problems.append(f'{path.name}: text no longer in the sources {describe(key)}')
            if path.name == 'quorvane.ts':
                continue
            for key, message in committed.items():
                if unfinished(message):
                    problems.append(f'{path.name}: not translated {describe(key)}')
    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} problem(s). Bring the catalogues up to date with '
              '`cmake --build --preset dev --target update_translations`, then translate what is new.')
        return 1
    print(f'{len(catalogues)} catalogues match the sources; every translation is finished.')
    return 0


if __name__ == '__main__':
    sys.exit(main())
