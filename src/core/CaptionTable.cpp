/*
 * Parses text tables of the form "Target property = expression" into rows and evaluates them into
 * a list of caption assignments. Parsing checks the syntax and raises with source and line;
 * afterwards the distinct target and property pairs are numbered, so that evaluation can use plain
 * lists instead of hashing. Evaluation first picks the winning row per pair by the conditions,
 * then builds the texts, following references between rows. Names of conditions and variables are
 * checked only then, against the given context. The embedded table is read from the program's
 * resources once and kept.
 */
#include "core/CaptionTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QRegularExpression &identifier()
{
    // Anchored, so the whole text must match; an empty text does not.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(u"[A-Za-z_][A-Za-z0-9_]*"));
    return re;
}

bool isIdentifier(QStringView s)
{
    return identifier().match(s).hasMatch();
}

bool isTarget(QStringView s)
{
    // Only the first dot splits, so "Form1.Ok" passes, while "A.B.C" fails on "B.C" and "Form1."
    // on its empty second part.
    const qsizetype dot = s.indexOf(u'.');
    if (dot < 0)
        return isIdentifier(s);
    return isIdentifier(s.left(dot)) && isIdentifier(s.mid(dot + 1));
}

class RowParser
{
public:
    // The parser keeps only a view of the line, so the text must stay alive until parse() returns.
    RowParser(QStringView line, const QString &source, int number)
        : m_line(line), m_source(source), m_number(number)
    {
    }

    TCaptionRow parse()
    {
        TCaptionRow row;
        row.source = m_source;
        row.line = m_number;
        // The first "=" ends the head; later ones belong to the expression and may stand in quoted
        // text.
        const qsizetype eq = m_line.indexOf(u'=');
        if (eq < 0)
            fail(QStringLiteral("no \"=\""));
        const QStringList head =
            m_line.left(eq).toString().split(u' ', Qt::SkipEmptyParts, Qt::CaseSensitive);
        QStringList parts;
        // Splitting again by tab lets a mixed run of spaces and tabs separate the two words.
        for (const QString &h : head)
            parts += h.split(u'\t', Qt::SkipEmptyParts);
        if (parts.size() != 2)
            fail(QStringLiteral("expected \"Target property = expression\""));
        row.target = parts[0];
        row.property = parts[1];
        if (!isTarget(row.target))
            fail(QStringLiteral("bad target \"%1\"").arg(row.target));
        if (!TCaptionTable::IsProperty(row.property))
            fail(QStringLiteral("unknown property \"%1\"").arg(row.property));
        // From here on the methods share m_pos: each starts reading there and leaves it behind
        // what it has taken.
        m_pos = eq + 1;
        parseExpression(row);
        return row;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw ECaptionTableError(QStringLiteral("%1:%2: %3").arg(m_source).arg(m_number).arg(what));
    }

    void skipBlanks()
    {
        while (m_pos < m_line.size() && (m_line[m_pos] == u' ' || m_line[m_pos] == u'\t'))
            ++m_pos;
    }

    bool atEnd() const { return m_pos >= m_line.size(); }

    QString quoted()
    {
        // Expects m_pos on the opening quote and leaves it behind the closing one. Characters such
        // as "+" and "?" have no meaning in between.
        ++m_pos; // opening quote
        QString out;
        while (!atEnd()) {
            const QChar c = m_line[m_pos++];
            if (c == u'"')
                return out;
            if (c != u'\\') {
                out += c;
                continue;
            }
            // A backslash at the very end of the line has nothing to escape and ends up as
            // unterminated text.
            if (atEnd())
                break;
            const QChar e = m_line[m_pos++];
            switch (e.unicode()) {
            case u'r':
                out += u'\r';
                break;
            case u'n':
                out += u'\n';
                break;
            case u't':
                out += u'\t';
                break;
            case u'"':
            case u'\\':
                out += e;
                break;
            default:
                fail(QStringLiteral("unknown escape \\%1").arg(e));
            }
        }
        fail(QStringLiteral("unterminated text"));
    }

    QString word()
    {
        const qsizetype start = m_pos;
        while (!atEnd()) {
            const QChar c = m_line[m_pos];
            // The dot is taken along so that a target such as Form1.Ok reads as one word. At
            // another character the result is empty and m_pos stays put.
            if (!(c.isLetterOrNumber() || c == u'_' || c == u'.'))
                break;
            ++m_pos;
        }
        return m_line.mid(start, m_pos - start).toString();
    }

    TCaptionTerm term()
    {
        skipBlanks();
        if (atEnd())
            fail(QStringLiteral("missing term"));
        TCaptionTerm t;
        // The kind is decided in a fixed order: a quote starts a literal, a whole number is a text
        // number, a name before "(" is a reference, and another name is a variable.
        if (m_line[m_pos] == u'"') {
            t.kind = TCaptionTerm::Kind::Literal;
            t.value = quoted();
            return t;
        }
        const QString w = word();
        // The position is still inside the line here, because the end was ruled out after the
        // blanks.
        if (w.isEmpty())
            fail(QStringLiteral("unexpected \"%1\"").arg(m_line[m_pos]));
        bool isNumber = false;
        const int number = w.toInt(&isNumber);
        // "12" is text number 12, while "12ab" is no number and later fails as a name.
        if (isNumber) {
            t.kind = TCaptionTerm::Kind::Text;
            t.number = number;
            return t;
        }
        skipBlanks();
        if (!atEnd() && m_line[m_pos] == u'(') {
            ++m_pos;
            skipBlanks();
            // In caption(Form1.Ok) the word before the bracket is the property and the one inside
            // is the target.
            t.kind = TCaptionTerm::Kind::Reference;
            t.property = w;
            t.value = word();
            skipBlanks();
            if (atEnd() || m_line[m_pos] != u')')
                fail(QStringLiteral("missing \")\""));
            ++m_pos;
            if (!TCaptionTable::IsProperty(t.property))
                fail(QStringLiteral("unknown property \"%1\"").arg(t.property));
            if (!isTarget(t.value))
                fail(QStringLiteral("bad target \"%1\"").arg(t.value));
            return t;
        }
        // word() also takes dots and letters outside ASCII, so the stricter test is needed here.
        if (!isIdentifier(w))
            fail(QStringLiteral("bad name \"%1\"").arg(w));
        t.kind = TCaptionTerm::Kind::Variable;
        t.value = w;
        return t;
    }

    void parseExpression(TCaptionRow &row)
    {
        // A row needs at least one term. In 12 + " " + version ? !demo, three terms are joined and
        // the row applies while demo is false.
        row.terms.append(term());
        for (;;) {
            skipBlanks();
            if (atEnd())
                return;
            const QChar c = m_line[m_pos++];
            if (c == u'+') {
                row.terms.append(term());
                continue;
            }
            if (c != u'?')
                fail(QStringLiteral("expected \"+\" or \"?\""));
            skipBlanks();
            if (!atEnd() && m_line[m_pos] == u'!') {
                row.negated = true;
                ++m_pos;
            }
            skipBlanks();
            row.condition = word();
            skipBlanks();
            // The condition must be the last thing on the line. A "?" with nothing behind it gives
            // an empty word and fails here too.
            if (!isIdentifier(row.condition) || !atEnd())
                fail(QStringLiteral("bad condition"));
            return;
        }
    }

    QStringView m_line;
    QString m_source;
    int m_number;
    qsizetype m_pos = 0;
};

QString keyOf(const QString &target, const QString &property)
{
    // Neither part can contain a line break once parsed, so two different pairs cannot give the
    // same key.
    return target + u'\n' + property;
}

// Evaluates the rows with references resolved to the values of this switch.
class Evaluation
{
public:
    // Rows and context are held by reference and must outlive the object. The lists have one slot
    // per key number, so the rows must already be numbered.
    Evaluation(const QList<TCaptionRow> &rows, int keyCount, const TCaptionContext &context)
        : m_rows(rows), m_context(context), m_winner(keyCount, -1), m_values(keyCount),
          m_state(keyCount, State::Open)
    {
        // A later applicable row replaces an earlier one with the same key, so a general row comes
        // first and its conditional exceptions after it. Conditions are checked for the losing
        // rows as well, so an unknown name raises in any case.
        for (int i = 0; i < rows.size(); ++i) {
            if (applies(rows[i]))
                m_winner[rows[i].key] = i;
        }
    }

    QList<TCaptionAssignment> run()
    {
        QList<int> winners;
        for (int i : m_winner) {
            if (i >= 0)
                winners.append(i);
        }
        // m_winner is ordered by key number; sorting the row numbers returns the assignments in
        // table order.
        std::sort(winners.begin(), winners.end());
        QList<TCaptionAssignment> out;
        out.reserve(winners.size());
        for (int i : winners) {
            const TCaptionRow &row = m_rows[i];
            out.append({row.target, row.property, value(row.key, row.target, row.property)});
        }
        return out;
    }

private:
    enum class State : char { Open, Busy, Done };

    [[noreturn]] static void fail(const TCaptionRow &row, const QString &what)
    {
        throw ECaptionTableError(
            QStringLiteral("%1:%2: %3").arg(row.source).arg(row.line).arg(what));
    }

    bool applies(const TCaptionRow &row) const
    {
        if (row.condition.isEmpty())
            return true;
        const auto it = m_context.conditions.constFind(row.condition);
        if (it == m_context.conditions.cend())
            fail(row, QStringLiteral("unknown condition \"%1\"").arg(row.condition));
        // True when the condition's value differs from the negation: demo = false with "!demo"
        // applies, demo = true does not.
        return *it != row.negated;
    }

    QString current(const QString &target, const QString &property) const
    {
        return m_context.current ? m_context.current(target, property) : QString();
    }

    QString value(int key, const QString &target, const QString &property)
    {
        // Each text is built at most once per run, however many rows refer to it.
        if (m_state[key] == State::Done)
            return m_values[key];
        const int winner = m_winner[key];
        // A text no row sets, or one that refers back to itself, is taken as it stands.
        if (winner < 0 || m_state[key] == State::Busy)
            return current(target, property);
        // Marked before the terms are built, so that a circle of references ends. If A is
        // caption(B) + "1", B is caption(A) and A currently reads "x", then starting at A gives B
        // "x" and A "x1". Starting at B would give other texts, so row order matters in a circle.
        m_state[key] = State::Busy;
        const TCaptionRow &row = m_rows[winner];
        QString result;
        for (const TCaptionTerm &t : row.terms) {
            switch (t.kind) {
            case TCaptionTerm::Kind::Text:
                result += m_context.text(t.number);
                break;
            case TCaptionTerm::Kind::Literal:
                result += t.value;
                break;
            case TCaptionTerm::Kind::Variable: {
                const auto v = m_context.variables.constFind(t.value);
                if (v == m_context.variables.cend())
                    fail(row, QStringLiteral("unknown variable \"%1\"").arg(t.value));
                result += *v;
                break;
            }
            case TCaptionTerm::Kind::Reference:
                // Recursion: the referenced text is built first if it is still open, wherever its
                // row stands in the table.
                result += value(t.key, t.value, t.property);
                break;
            }
        }
        m_state[key] = State::Done;
        m_values[key] = result;
        return result;
    }

    const QList<TCaptionRow> &m_rows;
    const TCaptionContext &m_context;
    // By key number: the row that sets the text, the text once worked out, and how far.
    QList<int> m_winner;
    QList<QString> m_values;
    QList<State> m_state;
};

TCaptionTable loadEmbedded()
{
    TCaptionTable table;
    const QDir dir(QStringLiteral(":/captions"));
    // Sorting by name fixes the row order across files, and with it which row wins.
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw ECaptionTableError(QStringLiteral("cannot read caption table ") + name);
        table.append(TCaptionTable::Parse(QString::fromUtf8(f.readAll()), name));
    }
    return table;
}

} // namespace

// Q_INIT_RESOURCE must not be used inside a namespace, hence a function at file scope.
static void initCaptionResources()
{
    Q_INIT_RESOURCE(captions);
}

TCaptionTable TCaptionTable::Parse(QStringView text, const QString &source)
{
    TCaptionTable table;
    int number = 0;
    for (QStringView line : text.tokenize(u'\n')) {
        // Counted before blank and comment lines are skipped, so error messages give the line
        // number in the file.
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        // "#" starts a comment only at the beginning of a line; further on it belongs to the row.
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        table.m_rows.append(RowParser(trimmed, source, number).parse());
    }
    // Numbers start at 0 for each parsed table and have a meaning only within it.
    table.numberKeys();
    return table;
}

const TCaptionTable &TCaptionTable::Embedded()
{
    // If loading raises, the static stays uninitialised and the next call tries again.
    static const TCaptionTable table = [] {
        initCaptionResources();
        return loadEmbedded();
    }();
    return table;
}

void TCaptionTable::numberKeys()
{
    QHash<QString, int> numbers;
    const auto number = [&numbers](const QString &target, const QString &property) {
        const QString key = keyOf(target, property);
        auto it = numbers.constFind(key);
        // The size is taken before the insertion, so the keys become 0, 1, 2 and so on without
        // gaps.
        if (it == numbers.cend())
            it = numbers.insert(key, int(numbers.size()));
        return *it;
    };
    for (TCaptionRow &row : m_rows) {
        row.key = number(row.target, row.property);
        // Referenced texts get a number even when no row sets them, so that evaluation has a slot
        // for them; their winner stays -1.
        for (TCaptionTerm &t : row.terms) {
            if (t.kind == TCaptionTerm::Kind::Reference)
                t.key = number(t.value, t.property);
        }
    }
    m_keyCount = int(numbers.size());
}

QList<TCaptionAssignment> TCaptionTable::Evaluate(const TCaptionContext &context) const
{
    // A new evaluation per call, so no text worked out for one context is reused for another.
    return Evaluation(m_rows, m_keyCount, context).run();
}

QString TCaptionTable::WindowOf(const QString &target)
{
    const qsizetype dot = target.indexOf(u'.');
    // "Form1.Ok" belongs to window "Form1"; a target without a dot is the window itself.
    return dot < 0 ? target : target.left(dot);
}

QString TCaptionTable::ComponentOf(const QString &target)
{
    const qsizetype dot = target.indexOf(u'.');
    return dot < 0 ? QString() : target.mid(dot + 1);
}

bool TCaptionTable::IsProperty(QStringView name)
{
    if (name == u"caption" || name == u"hint" || name == u"texthint" || name == u"HelpKeyword")
        return true;
    // The longer prefix comes first because "columnhint3" also starts with "column", and "hint3"
    // would fail as a number.
    for (QStringView prefix : {QStringView(u"columnhint"), QStringView(u"column")}) {
        if (name.startsWith(prefix)) {
            bool ok = false;
            const int n = name.mid(prefix.size()).toInt(&ok);
            // "column0" to "column99" pass; "column" without a number and "column100" do not.
            return ok && n >= 0 && n < 100;
        }
    }
    return false;
}
