/*
 * Matches a whole text against a wildcard pattern in two stages. The pattern is first compiled
 * into a list of elements, so that the matching loop compares one element with one character and
 * never parses brackets. That loop walks text and elements together and, on a mismatch, goes back
 * to the latest "*". Comparison is by UTF-16 unit and is case-sensitive.
 */
#include "player/playlist/LikePattern.h"

#include <vector>

namespace zel {
namespace {

// One element of a pattern: a literal, "?", "#", a bracket set or "*".
struct Element {
    enum Kind { Literal, AnyOne, Digit, Set, AnyRun } kind = Literal;
    QChar literal;
    QString set;  // for Set: the text between the brackets, "!" removed
    bool negated = false;
};

std::vector<Element> compile(const QString& pattern) {
    std::vector<Element> out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        Element e;
        if (c == u'*') {
            e.kind = Element::AnyRun;
        } else if (c == u'?') {
            e.kind = Element::AnyOne;
        } else if (c == u'#') {
            e.kind = Element::Digit;
        } else if (c == u'[' && pattern.indexOf(u']', i + 1) > i) {
            // The set ends at the first "]" after the "[", so "[]" is an empty set that matches
            // nothing and "[!]" matches any one character.
            const qsizetype close = pattern.indexOf(u']', i + 1);
            e.kind = Element::Set;
            e.set = pattern.mid(i + 1, close - i - 1);
            if (e.set.startsWith(u'!')) {
                e.negated = true;
                e.set.remove(0, 1);
            }
            i = close;
        } else {
            e.literal = c;
        }
        out.push_back(e);
    }
    return out;
}

bool inSet(const QString& set, QChar c) {
    for (qsizetype i = 0; i < set.size(); ++i) {
        // A hyphen makes a range only with a character on both sides: "a-z" is a range, while in
        // "a-" both characters stand for themselves. A reversed range such as "z-a" matches
        // nothing.
        if (i + 2 < set.size() && set.at(i + 1) == u'-') {
            if (c >= set.at(i) && c <= set.at(i + 2)) return true;
            i += 2;
        } else if (set.at(i) == c) {
            return true;
        }
    }
    return false;
}

bool matchesOne(const Element& e, QChar c) {
    switch (e.kind) {
        case Element::AnyOne:
            return true;
        case Element::Digit:
            return c >= u'0' && c <= u'9';
        case Element::Set:
            return inSet(e.set, c) != e.negated;
        case Element::Literal:
            return e.literal == c;
        case Element::AnyRun:
            break;
    }
    return false;
}

}  // namespace

bool LikeMatch(const QString& text, const QString& pattern) {
    const std::vector<Element> elements = compile(pattern);
    // Greedy match with back-tracking to the last "*" (linear in practice).
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    const qsizetype n = static_cast<qsizetype>(elements.size());
    while (t < text.size()) {
        if (p < n && elements[p].kind == Element::AnyRun) {
            // The run starts empty and grows by one character per later mismatch. With "*ab" on
            // "aab", the second "a" fails against "b", so the run takes the first "a" and matching
            // resumes at the second.
            starP = p++;
            starT = t;
        } else if (p < n && matchesOne(elements[p], text.at(t))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < n && elements[p].kind == Element::AnyRun) ++p;
    return p == n;
}

}  // namespace zel
