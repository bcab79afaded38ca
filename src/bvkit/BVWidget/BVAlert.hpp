/// Native alerts under limits: how often in all, how often in a session, and how soon again. An alert is known by its
/// title; its total and its waiting time are rows of the table "alerts".
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "engine/device/Dialogs.hpp"

namespace bvkit {

class BVCore;

/// A statement that fails changes nothing and is not reported; an alert without a row does not show.
class BVAlert {
public:
    /// `database` stays its caller's, and must outlive this.
    BVAlert(BVCore& core, SqliteConnection& database);

    // A limit of 0 or less is none. Adding a title again starts its session count anew, and keeps its row.
    void addAlert(engine::Alert alert, engine::Dialogs::OnClose callback = {}, int timesToDisplay = -1,
                  int timesPerSession = 1);
    /// Shows once a session at most, and waits for `interval` before each time, the first too.
    void addTimeControledAlert(engine::Alert alert, engine::Dialogs::OnClose callback, int timesToDisplay,
                               std::chrono::minutes interval);

    /// Shows it, if it was added in this session and its limits allow.
    void displayAlert(const std::string& title);
    void dontShowAgain(const std::string& title) { setTimesDisplayed(title, -1); }
    /// Counts the total from 0 again; the waiting time and the session count stay.
    void resetAlert(const std::string& title) { setTimesDisplayed(title, 0); }
    /// In epoch seconds.
    std::optional<double> getLastTimeDisplayed(const std::string& title) const;

private:
    struct Record {
        engine::Alert alert;
        engine::Dialogs::OnClose callback;
        int timesToDisplay;
        int timesPerSession;
        std::optional<std::chrono::seconds> interval;
        int displayedThisSession = 0;
    };

    void add(Record record);
    double endOfWait(const Record& record) const;
    void setTimesDisplayed(const std::string& title, double times);
    std::optional<double> read(const std::string& title, std::string_view column) const;
    /// Gives the first row, if there is one.
    std::optional<SqlRow> run(std::string_view sql, const SqlParameters& parameters = {}) const;

    BVCore& core_;
    SqliteConnection& database_;
    std::map<std::string, Record> records_;
};

}  // namespace bvkit
