#!/usr/bin/env python3
"""Lists every path an strace log shows created, changed or removed outside
the allowed folders, and exits 1 when there is any (used by
check-package.sh).

  trace-writes.py --allow DIR [--allow DIR]... --cwd DIR TRACE...

The traces come from `strace -f -y -z -o TRACE -e trace=<file syscalls>`:
one call a line, descriptors with their paths (3</a/b>), paths in C
escapes. Writes to devices (/dev) are allowed.
"""
import argparse
import os
import re
import sys

WRITING = re.compile(r'\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)\b')
CALL = re.compile(r'^(\d+)\s+(\w+)\((.*)\)\s+=\s+\d+')
UNFINISHED = re.compile(r'^(\d+)\s+(.*) <unfinished \.\.\.>$')
RESUMED = re.compile(r'^(\d+)\s+<\.\.\. \w+ resumed>(.*)$')
# A quoted path, after its directory descriptor when the call has one.
PATH = re.compile(r'(?:(?:\d+|AT_FDCWD)(?:<((?:[^>\\]|\\.)*)>)?,\s*)?"((?:[^"\\]|\\.)*)"')


def unescape(text):
    """strace's C escapes (\\344\\270..., \\", \\n) back to the UTF-8 path."""
    raw = text.encode('latin-1', 'backslashreplace').decode('unicode_escape')
    return raw.encode('latin-1').decode('utf-8', 'replace')


def calls(trace):
    """Whole calls: an <unfinished ...> call joined with its resumption."""
    pending = {}
    with open(trace, encoding='latin-1') as f:
        for line in f:
            line = line.rstrip('\n')
            if m := UNFINISHED.match(line):
                pending[m.group(1)] = m.group(2)
                continue
            if m := RESUMED.match(line):
                line = m.group(1) + ' ' + pending.pop(m.group(1), '') + m.group(2)
            if m := CALL.match(line):
                yield m.group(2), m.group(3)


def written(trace, cwd):
    for name, args in calls(trace):
        if name in ('open', 'openat') and not WRITING.search(args):
            continue
        for folder, path in PATH.findall(args):
            path = unescape(path)
            if not path.startswith('/'):
                path = os.path.join(unescape(folder) if folder else cwd, path)
            yield name, os.path.normpath(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--allow', action='append', default=[])
    parser.add_argument('--cwd', required=True)
    parser.add_argument('traces', nargs='+')
    options = parser.parse_args()
    allowed = [os.path.normpath(a) for a in options.allow] + ['/dev']
    outside = set()
    for trace in options.traces:
        for name, path in written(trace, options.cwd):
            if not any(path == a or path.startswith(a + '/') for a in allowed):
                outside.add(f'{name} {path}')
    if outside:
        print('written outside ' + ', '.join(options.allow) + ':', *sorted(outside), sep='\n  ', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
