#pragma once
// The chosen car, kept in the preference store under "selectedcar".
namespace demo {

class PlayerPrefHandler {
 public:
  static constexpr const char* kSelectedCarKey = "selectedcar";
  static void setSelectedCar(int n);
  static int getSelectedCar();  // 1 when nothing is saved
};

}  // namespace demo
