/*
 * Runs the configuration build on a thread whose stack size is set explicitly, and waits for it
 * before moving the result out. The two sides share one Job on the caller's stack, so the join
 * must come before the Job is read or goes out of scope.
 */
#include "shell/common/run_config.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "shell/common/ui_assets.hpp"

namespace hm::shell {

namespace {

struct Job {
  std::optional<app::AppConfiguration> config;
  std::string error;
};

void* build(void* arg) {
  auto* job = static_cast<Job*>(arg);
  pthread_setname_np(pthread_self(), "config");
  try {
    // An exception leaving a thread's start function would end the process, so its message is
    // handed back through the Job.
    job->config = app::build_app_configuration(ui_asset_table());
  } catch (const std::exception& e) {
    job->error = e.what();
  }
  return nullptr;
}

}  // namespace

app::AppConfiguration build_configuration_on_thread() {
  constexpr std::size_t kStack = 8 * 1024 * 1024;
  Job job;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStack);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, build, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    std::fprintf(stderr, "unable to create thread with 8MiB stack\n");
    std::exit(101);
  }
  rc = pthread_join(thread, nullptr);
  if (rc != 0) {
    std::fprintf(stderr, "configuration thread failed: %s\n", std::strerror(rc));
    std::exit(101);
  }
  // An empty config after a successful join means that the build threw.
  if (!job.config) {
    std::fprintf(stderr, "the generated configuration failed during creation: %s\n",
                 job.error.c_str());
    std::exit(101);
  }
  return std::move(*job.config);
}

}  // namespace hm::shell
