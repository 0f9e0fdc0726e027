#pragma once

#include <QSize>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class TMainForm;
namespace benchmark {
class State;
}

// How a benchmark wants the main window.
struct TBenchWindowOptions
{
    // The worldwide range, in which every article of the catalogue is a result row.
    bool Worldwide = true;
    // The parts-list window made before the first activation, as the program makes it, and
    // shown beside the main window.
    bool PartsListWindow = false;
    // The main window shown at this size and its events handled once.
    bool Shown = false;
    QSize Size{1400, 900};
    // Runs before the window's creation handler (a stand-in clipboard, say).
    std::function<void(TMainForm &)> BeforeCreate;
};

// The main window as a user's start leaves it: created over a settings store of its own,
// its first activation run with the sample packages of the program folder. The global
// window references are set for its life.
class TBenchWindow
{
public:
    explicit TBenchWindow(const TBenchWindowOptions &options = {});
    ~TBenchWindow();
    TBenchWindow(const TBenchWindow &) = delete;
    TBenchWindow &operator=(const TBenchWindow &) = delete;

    TMainForm &Form() const { return *m_form; }

    // The articles of the embedded catalogue (the part-number table's lines after its header).
    int CatalogueArticles() const;
    // False, and the benchmark skipped with an error, when the window lacks what every
    // benchmark over it assumes: the picture and instruction packages open and, over the
    // worldwide range, a result row for every article.
    bool Ready(benchmark::State &state) const;

private:
    QTemporaryDir m_settings;
    std::unique_ptr<TMainForm> m_form;
    bool m_worldwide;
};
