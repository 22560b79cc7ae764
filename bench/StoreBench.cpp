// Recall stores: the save of six racks against virtual racks, and the load and
// pairing of a sixteen-snapshot store.
//
// Save: each rack is asked for its state, waited for in polls 50 ms apart
// (at most 1 s), stopped and waited for again until its send queue is empty
// (at most 1 s). The prescribed ceiling for six answering racks is therefore
// 12 s of pauses; the counter ms_per_rack shows what a rack costs in practice
// (the reader's one-packet-per-turn loop with its 100 ms read wait sets most
// of it).

#include "link/Readers.h"
#include "stores/Pairing.h"
#include "stores/StoreDocument.h"
#include "stores/StoreSave.h"
#include "units/CMavn.h"
#include "units/CPilo.h"
#include "units/CTosk.h"
#include "units/CZund.h"
#include "virtualracks/VirtualRacks.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace
{

namespace stores = orvane::stores;

// The racks and readers a scan would leave, without the window.
class BenchHost : public stores::StoreHost
{
public:
    // One rack as rackAt hands it to the store code: live owns the model built by live () below,
    // and path is the virtual rack's device path, the same one its reader was opened on.
    struct Entry
    {
        std::unique_ptr<Outboard> live;
        juce::String path;
        units::UnitType type;
        bool primary;
    };

    int rackCount () const override { return (int)racks.size (); }
    // The index must lie in 0 to rackCount () - 1, with no range check here; the entry keeps
    // ownership of the model, and the last field of the returned Rack is always false.
    Rack rackAt (int i) const override
    {
        const auto& e = racks[(size_t)i];
        return { e.live.get (), e.path, e.type, e.primary, false };
    }
    // Only the four pair readers made in BM_SaveSixRacks are found here; any other type, or a
    // reader not yet set, gives nullptr.
    PacketReader* pairReader (units::UnitType type, bool primary) override
    {
        if (type == units::UnitType::zund)
            return primary ? zundP.get () : zundS.get ();
        if (type == units::UnitType::mavn)
            return primary ? mavnP.get () : mavnS.get ();
        return nullptr;
    }
    PacketReader* startSingleReader (units::UnitType type, const juce::String& path,
                                     const juce::String& threadName) override
    {
        // The previous single reader is dropped before the next is made, so at most one single
        // reader exists at a time.
        single.reset ();
        single = stores::makeSingleReader (type, path, devices, threadName);
        // makeSingleReader may give nullptr; then no thread starts and the caller gets nullptr
        // back.
        if (single != nullptr)
            single->startThread ();
        return single.get ();
    }
    void dropSingleReader () override { single.reset (); }
    // Warnings are only counted; BM_SaveSixRacks treats any count above zero as a failed save.
    void warning (const juce::String&) override { ++warnings; }

    std::vector<Entry> racks;
    juce::Array<hid::DeviceInfo> devices;
    // The four pair readers live for the whole benchmark; single is replaced on each
    // startSingleReader call.
    std::unique_ptr<PacketReader> zundP, zundS, mavnP, mavnS, single;
    int warnings = 0;
};

// Builds a detached model; the calls below pass master 1 for the primary of a pair, 0 for its
// secondary and 2 for single units.
template <typename Model> std::unique_ptr<Outboard> live (const char* model, int master)
{
    auto m = std::make_unique<Model> ();
    m->model = model;
    m->Master = master;
    return m;
}

void BM_SaveSixRacks (benchmark::State& state)
{
    // Start from no virtual racks; the six are added before the device list is read, so the list
    // includes them.
    vrack::reset ();
    const auto zP = vrack::addRack ({ vrack::UnitType::Zund, true });
    const auto zS = vrack::addRack ({ vrack::UnitType::Zund, false });
    const auto mP = vrack::addRack ({ vrack::UnitType::Mavn, true });
    const auto mS = vrack::addRack ({ vrack::UnitType::Mavn, false });
    const auto tosk = vrack::addRack ({ vrack::UnitType::Tosk });
    const auto pilo = vrack::addRack ({ vrack::UnitType::Pilo });

    BenchHost host;
    host.devices = hid::getAllDevicesAvailable ();
    const auto pathOf = [] (const vrack::Rack& r) { return juce::String (r.path ()); };
    // The pair readers are made and started once, outside the timed loop, so each iteration times
    // only the save.
    host.zundP = std::make_unique<ReaderZund> (pathOf (zP), host.devices, "ReaderZund");
    host.zundS = std::make_unique<ReaderZundSlave> (pathOf (zS), host.devices, "ReaderZundS");
    host.mavnP = std::make_unique<ReaderMavn> (pathOf (mP), host.devices, "ReaderMavn");
    host.mavnS = std::make_unique<ReaderMavnSlave> (pathOf (mS), host.devices, "ReaderMavnS");
    for (auto* r : { host.zundP.get (), host.zundS.get (), host.mavnP.get (), host.mavnS.get () })
        r->startThread ();
    // Each entry's type and primary flag match the reader pairReader returns for it, and its path
    // is the rack that reader was opened on.
    host.racks.push_back ({ live<CZund> ("Zund", 1), pathOf (zP), units::UnitType::zund, true });
    host.racks.push_back ({ live<CZund> ("Zund", 0), pathOf (zS), units::UnitType::zund, false });
    host.racks.push_back ({ live<CMavn> ("Mavn", 1), pathOf (mP), units::UnitType::mavn, true });
    host.racks.push_back ({ live<CMavn> ("Mavn", 0), pathOf (mS), units::UnitType::mavn, false });
    host.racks.push_back ({ live<CTosk> ("Tosk", 2), pathOf (tosk), units::UnitType::tosk, false });
    host.racks.push_back ({ live<CPilo> ("Pilo", 2), pathOf (pilo), units::UnitType::pilo, false });

    // One temporary file is written over by every iteration and removed when it goes out of scope.
    juce::TemporaryFile target (".xml");
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now ();
        const auto outcome = stores::saveStore (host, target.getFile ());
        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now () - start).count ();
        state.SetIterationTime (seconds);
        // The save's wall time spread evenly over six racks: a 2.4 s save gives 400 ms per rack.
        state.counters["ms_per_rack"] = seconds * 1000.0 / 6.0;
        // Six racks, two waits each, and answerTests polls leave answerTests - 1 pauses of
        // answerPauseMs per wait.
        state.counters["prescribed_max_ms"] = 6 * 2 * (stores::answerTests - 1) * stores::answerPauseMs;
        // A save ending other than saved, or raising any warning, marks the run as failed instead
        // of reporting its time.
        if (outcome != stores::SaveOutcome::saved || host.warnings != 0)
            state.SkipWithError ("the save did not complete");
    }
    // The readers are dropped before vrack::reset removes the racks they were opened on.
    host.zundP.reset ();
    host.zundS.reset ();
    host.mavnP.reset ();
    host.mavnS.reset ();
    vrack::reset ();
}

// A sixteen-snapshot store as the save writes it.
std::string sixteenSnapshots ()
{
    // root takes ownership of each snapshot element as it is added, hence release ().
    juce::XmlElement root ("OrvaneData");
    for (int i = 0; i < 16; ++i)
    {
        std::unique_ptr<Outboard> m;
        // Types cycle Zund, Mavn, Tosk, Pilo; the first eight snapshots hold pair primaries
        // (master 1), the last eight secondaries (master 0), and single units always take master
        // 2.
        switch (i % 4)
        {
            case 0:
                m = live<CZund> ("Zund", i < 8 ? 1 : 0);
                break;
            case 1:
                m = live<CMavn> ("Mavn", i < 8 ? 1 : 0);
                break;
            case 2:
                m = live<CTosk> ("Tosk", 2);
                break;
            default:
                m = live<CPilo> ("Pilo", 2);
                break;
        }
        m->name = "U" + juce::String (i);
        root.addChildElement (stores::makeSnapshot (i, m.get ()).release ());
    }
    return stores::storeDocumentText (root).toStdString ();
}

void BM_LoadAndPairSixteenSnapshots (benchmark::State& state)
{
    const auto document = sixteenSnapshots ();
    // The racks mirror the snapshots one for one (same type cycle, names U0 to U15, primary for i
    // below 8), so every rack row has a stored counterpart.
    std::vector<stores::RackRow> racks;
    using units::UnitType;
    const UnitType types[] = { UnitType::zund, UnitType::mavn, UnitType::tosk, UnitType::pilo };
    for (int i = 0; i < 16; ++i)
    {
        const auto type = types[i % 4];
        stores::RackRow r;
        r.type = units::code (type);
        // rowFor is taken to give a row for all four types; its model name fills both model and
        // liveModel.
        r.model = r.liveModel = units::rowFor (type)->model;
        r.primary = i < 8;
        r.liveMaster = units::isPairType (type) ? (i < 8 ? 1 : 0) : 2;
        r.name = r.liveName = "U" + std::to_string (i);
        racks.push_back (r);
    }
    for (auto _ : state)
    {
        // Each iteration parses the whole document again, so the time covers reading as well as
        // pairing.
        auto store = stores::readXmlStore (document.data (), document.size ());
        std::vector<stores::StoredRow> rows;
        for (const auto& m : store.models)
            rows.push_back (stores::storedRowOf (m.get ()));
        const bool dialog = stores::needsMatchDialog (racks, rows);
        // Automatic pairs are worked out only when no match dialog is needed; matchColumns runs
        // either way.
        auto pairs = dialog ? std::vector<stores::Pair> {} : stores::automaticPairs (racks, rows);
        auto columns = stores::matchColumns (racks, rows);
        benchmark::DoNotOptimize (pairs);
        benchmark::DoNotOptimize (columns);
        state.counters["models"] = (double)store.models.size ();
    }
    // The document size times the iteration count, so the report shows parsing throughput.
    state.SetBytesProcessed ((int64_t)state.iterations () * (int64_t)document.size ());
}

} // namespace

// The save is timed by hand with SetIterationTime and held to three iterations, each waiting on
// the virtual racks.
BENCHMARK (BM_SaveSixRacks)->Iterations (3)->UseManualTime ()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LoadAndPairSixteenSnapshots)->Unit (benchmark::kMicrosecond);
