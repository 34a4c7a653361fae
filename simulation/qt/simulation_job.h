#pragma once
// One simulation run in the background: the check runs on a thread of its
// own while the window's event loop goes on; its progress and its end arrive
// on the window's thread as signals. Cancelling ends the solver processes at
// once; destroying the job cancels it and waits for the thread.
#include <QObject>
#include <atomic>
#include <memory>
#include <thread>

#include "design/design_record.h"
#include "simulation/nec_solver.h"
#include "simulation/simulation_check.h"

namespace zq::nec {

class SimulationJob : public QObject {
  Q_OBJECT

 public:
  // `solver` must outlive the job.
  SimulationJob(const DesignRecord& r, UnitSystem units, Solver& solver, QObject* parent = nullptr);
  ~SimulationJob() override;

  void start();
  void cancel() { cancel_ = true; }
  bool running() const { return running_; }

 signals:
  void progressed(int percent);
  void finished(const zq::nec::SimulationResult& result);

 private:
  DesignRecord record_;
  UnitSystem units_;
  Solver& solver_;
  std::atomic<bool> cancel_{false};
  bool running_ = false;
  std::thread thread_;
};

}  // namespace zq::nec
