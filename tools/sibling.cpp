// A stand-in of one of the suite's programs outside the back office; QDN_STAND_IN names which
// ("RENT.EXE"), so one source makes the executables rent and look.
#include "frame/program_runner.hpp"
#include "tools/sibling/stand_ins.hpp"

#ifndef QDN_STAND_IN
#error "QDN_STAND_IN must name the program this stand-in is, such as \"RENT.EXE\""
#endif

int main() {
  const qdn::StandIn* standIn = qdn::standInNamed(QDN_STAND_IN);
  if (standIn == nullptr) return 2;
  return qdn::programMain(
      standIn->traits,
      [standIn](qdn::ProgramContext& context) { qdn::runStandIn(context, *standIn); },
      qdn::StoreConfiguration::skip);
}
