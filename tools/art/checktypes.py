"""Checks generated templates against the component classes of the source tree.

The scene loader refuses a component type it does not know and a field its class does not
declare. This reads the same facts from the sources (DH_REGISTER_COMPONENT and the
declareFields bodies, following calls to a base class's declareFields) so that the generator
can say which names are wrong before anything is written. With `lenient`, unknown types and
fields are dropped with a warning instead (for building content while a class is still being
written); the default is to fail.
"""
import os
import re

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')


def _sources():
    for top in ('engine', 'game'):
        for d, _, files in os.walk(os.path.join(SRC, top)):
            for f in files:
                if f.endswith('.cpp'):
                    with open(os.path.join(d, f), encoding='utf-8') as fh:
                        yield fh.read()


def known_types():
    """{type name: set of declared field names} for every registered component."""
    registered, bodies = set(), {}
    for text in _sources():
        registered.update(re.findall(r'DH_REGISTER_COMPONENT\((\w+)\)', text))
        for m in re.finditer(r'void (\w+)::declareFields\((?:engine::)?Fields& (\w+)\)\s*\{', text):
            start = m.end()
            depth, i = 1, start
            while depth and i < len(text):
                depth += {'{': 1, '}': -1}.get(text[i], 0)
                i += 1
            bodies[m.group(1)] = text[start:i]
    cache = {}

    def fields(t, seen=()):
        if t in cache:
            return cache[t]
        body = bodies.get(t, '')
        out = set(re.findall(r'\.field\("(\w+)"', body))
        for base in re.findall(r'(\w+)::declareFields\(', body):
            if base != t and base not in seen:
                out |= fields(base, seen + (t,))
        cache[t] = out
        return out

    return {t: fields(t) for t in registered}


def check(tree, where, lenient=False, types=None):
    """Walks a template node tree; returns the list of problems (fixed in place if lenient)."""
    types = types if types is not None else known_types()
    problems = []

    def walk(n, path):
        p = f'{path}/{n.get("name", "?")}'
        keep = []
        for c in n.get('components', []):
            t = c['type']
            if t not in types:
                problems.append(f'{where}: {p}: unknown component type "{t}"')
                continue
            for f in list(c.get('fields', {})):
                if f not in types[t]:
                    problems.append(f'{where}: {p}: {t} has no field "{f}"')
                    if lenient:
                        del c['fields'][f]
            keep.append(c)
        if lenient and 'components' in n:
            n['components'] = keep
        for k in n.get('children', []):
            walk(k, p)

    walk(tree, '')
    return problems
