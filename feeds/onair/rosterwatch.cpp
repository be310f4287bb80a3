/*
 * Rebuilds the roster after changes and derives two things from it: announcements of newly needed
 * stations and the colours shown in WSJT-X. The signals of OnAir only start a timer; when it
 * fires, update makes rows_ again, compares it with needed_ from the previous round, then
 * recolours and emits. The OnAir given is not owned and must remain while this object works.
 */
#include "rosterwatch.h"

#include "onair.h"

#include <QCoreApplication>

namespace {
constexpr int kCoalesceMilliseconds = 250;
}

RosterWatch::RosterWatch(OnAir* onAir, QObject* parent) : QObject(parent), onAir_(onAir)
{
    coalesce_.setSingleShot(true);
    coalesce_.setInterval(kCoalesceMilliseconds);
    connect(&coalesce_, &QTimer::timeout, this, &RosterWatch::update);
    connect(onAir_, &OnAir::changed, this, &RosterWatch::schedule);
    connect(onAir_, &OnAir::spotsChanged, this, &RosterWatch::schedule);
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &RosterWatch::clearHighlights);
}

RosterWatch::~RosterWatch() = default;

void RosterWatch::schedule()
{
    // A running timer is not restarted, so a steady stream of decodes still gives an update about
    // every 250 ms instead of putting it off forever.
    if (!coalesce_.isActive())
        coalesce_.start();
}

void RosterWatch::setHighlightColours(Colours needed, Colours worked)
{
    neededColours_ = needed;
    workedColours_ = worked;
    highlight();
}

void RosterWatch::setHighlighting(bool on)
{
    if (on == highlighting_)
        return;
    highlighting_ = on;
    if (on)
        highlight();
    else
        clearHighlights();
}

void RosterWatch::update()
{
    coalesce_.stop();
    rows_ = onair::MakeRoster(onAir_->heard(), onAir_->spots(), onAir_->squares(), {}, onAir_->now(), onAir_->fadeSeconds(), onAir_->countries());
    std::set<std::pair<std::string, std::string>> needed;
    std::vector<const onair::RosterRow*> appeared;
    for (const onair::RosterRow& row : rows_) {
        // Worked but unconfirmed stations are coloured by highlight but not announced.
        if (!onair::IsNeeded(row.need) || row.need->need == logbook::Need::Unconfirmed)
            continue;
        auto key = std::pair(row.call, row.band);
        if (!needed_.count(key))
            appeared.push_back(&row);
        needed.insert(std::move(key));
    }
    // Replaced whole, so a station that drops out and returns is announced again. Entries of
    // appeared point into rows_, so slots of the signals below must use schedule, not update.
    needed_ = std::move(needed);
    highlight();
    emit changed();
    for (const onair::RosterRow* row : appeared)
        emit neededAppeared(*row);
}

void RosterWatch::highlight()
{
    if (!highlighting_ || neededColours_.background == wsjtx::Color::Invalid())
        return;
    std::vector<onair::Highlight> wanted;
    for (const onair::RosterRow& row : rows_) {
        if (row.source != onair::RosterRow::Source::Decode || !onair::IsNeeded(row.need))
            continue;
        // The row does not carry the instance, so the station is looked up again by call.
        const onair::HeardStation* station = onAir_->heard().Find(row.call);
        if (!station)
            continue;
        const Colours& c = row.need->need == logbook::Need::Unconfirmed ? workedColours_ : neededColours_;
        wanted.push_back({station->instance, row.call, c.background, c.foreground});
    }
    for (const onair::Highlight& h : highlights_.Update(wanted))
        onAir_->listener()->highlight(QString::fromStdString(h.instance), h.call, h.background, h.foreground);
}

void RosterWatch::clearHighlights()
{
    for (const onair::Highlight& h : highlights_.ClearAll())
        onAir_->listener()->highlight(QString::fromStdString(h.instance), h.call, h.background, h.foreground);
}
