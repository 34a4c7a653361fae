#include "simulation/qt/simulation_job.h"

#include <QMetaObject>
#include <QPointer>

namespace zq::nec {

SimulationJob::SimulationJob(const DesignRecord& r, UnitSystem units, Solver& solver, QObject* parent)
    : QObject(parent), record_(r), units_(units), solver_(solver) {}

SimulationJob::~SimulationJob() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void SimulationJob::start() {
  if (running_) return;
  running_ = true;
  cancel_ = false;
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread([this] {
    // The queued calls run on the window's thread; the job outlives them
    // because its destructor waits for this thread first and events posted
    // to a destroyed object are dropped.
    const SimulationResult result = simulate(record_, units_, solver_, &cancel_, [this](int percent) {
      QMetaObject::invokeMethod(
          this, [this, percent] { emit progressed(percent); }, Qt::QueuedConnection);
    });
    QMetaObject::invokeMethod(
        this,
        [this, result] {
          running_ = false;
          emit finished(result);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace zq::nec
