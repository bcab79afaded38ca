/*
 * Decides whether a native alert may show, from two sources joined by the alert's title.
 * `records_` holds the alert, its limits and the session count, and lasts as long as this object;
 * the table holds the total and the end of the wait, and outlasts it. Adding an alert fills both,
 * and `displayAlert` checks both and updates them before it shows anything.
 */
#include "bvkit/BVWidget/BVAlert.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"

namespace bvkit {
namespace {

bool isBelow(double count, int limit) {
    return limit <= 0 || count < limit;
}

}  // namespace

BVAlert::BVAlert(BVCore& core, SqliteConnection& database) : core_(core), database_(database) {
    run("CREATE TABLE IF NOT EXISTS alerts "
        "(title TEXT PRIMARY KEY, timesDisplayed INT, dontShowBefore INT, lastDisplayed INT)");
}

void BVAlert::addAlert(engine::Alert alert, engine::Dialogs::OnClose callback, int timesToDisplay,
                       int timesPerSession) {
    add({std::move(alert), std::move(callback), timesToDisplay, timesPerSession});
}

void BVAlert::addTimeControledAlert(engine::Alert alert, engine::Dialogs::OnClose callback, int timesToDisplay,
                                    std::chrono::minutes interval) {
    add({std::move(alert), std::move(callback), timesToDisplay, 1, interval});
}

void BVAlert::add(Record record) {
    const std::string title = record.alert.title;
    // An existing row is left as it is, so adding the alert at each start resets neither its total
    // nor its wait.
    run("INSERT OR IGNORE INTO alerts VALUES (?, 0, ?, ?)", {title, endOfWait(record), core_.epochSeconds()});
    records_.insert_or_assign(title, std::move(record));
}

double BVAlert::endOfWait(const Record& record) const {
    // An interval of 10 minutes ends 600 seconds from now; without one the wait ends at once.
    return core_.epochSeconds() + Seconds(record.interval.value_or(0s)).count();
}

void BVAlert::displayAlert(const std::string& title) {
    const auto found = records_.find(title);
    if (found == records_.end()) return;
    Record& record = found->second;
    // A missing row reads as -1, the same value that `dontShowAgain` stores, so one test below
    // refuses both.
    const double total = read(title, "timesDisplayed").value_or(-1);
    if (core_.epochSeconds() < read(title, "dontShowBefore").value_or(0)) return;
    if (!isBelow(record.displayedThisSession, record.timesPerSession)) return;
    // With a limit of 3, totals 0, 1 and 2 pass and 3 is refused. The sign is tested separately
    // because -1 would otherwise count as below the limit.
    if (total < 0 || !isBelow(total, record.timesToDisplay)) return;

    if (record.interval) run("UPDATE alerts SET dontShowBefore = ? WHERE title = ?", {endOfWait(record), title});
    ++record.displayedThisSession;
    // Counted before the alert opens, so a callback that calls `dontShowAgain` or `resetAlert` has
    // the last word.
    setTimesDisplayed(title, total + 1);
    core_.runtime.device().get<engine::Dialogs>().showAlert(record.alert, record.callback);
}

std::optional<double> BVAlert::getLastTimeDisplayed(const std::string& title) const {
    return read(title, "lastDisplayed");
}

void BVAlert::setTimesDisplayed(const std::string& title, double times) {
    run("UPDATE alerts SET timesDisplayed = ?, lastDisplayed = ? WHERE title = ?",
        {times, core_.epochSeconds(), title});
}

std::optional<double> BVAlert::read(const std::string& title, std::string_view column) const {
    const auto row = run("SELECT * FROM alerts WHERE title = ?", {title});
    return row ? numberIn(*row, column) : std::nullopt;
}

std::optional<SqlRow> BVAlert::run(std::string_view sql, const SqlParameters& parameters) const {
    try {
        return database_.query(sql, parameters).next();
    } catch (const SqliteError&) {
        return std::nullopt;
    }
}

}  // namespace bvkit
