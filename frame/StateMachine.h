#pragma once
// States and the state machine that runs them for an owner. The machine holds plain references: the owner
// creates each state once and keeps it for its own lifetime.
//
// Convention: a state registers on the event bus in `enter` and removes its registrations in `exit`, so
// it hears events only while it is current (or global).

// The owner handed to every state's enter. A marker with no operations.
class IStatedObject {
 public:
  virtual ~IStatedObject() = default;
};

class IState {
 public:
  virtual ~IState() = default;
  virtual void enter(IStatedObject* owner) = 0;
  virtual void execute() = 0;
  virtual void exit() = 0;
};

// A state whose three operations do nothing.
class State : public IState {
 public:
  void enter(IStatedObject* owner) override { (void)owner; }
  void execute() override {}
  void exit() override {}
};

class StateMachine {
 public:
  StateMachine() = default;
  explicit StateMachine(IStatedObject* owner) : m_parent(owner) {}

  // Exits the current state (remembering it as previous) and enters the new one. Changing to the current
  // state exits and re-enters it. An empty new state only exits the current one.
  void changeState(IState* newState);
  // Exits the global state, if any, and enters the new one; an empty new state changes nothing.
  void changeGlobalState(IState* newState);
  // The global state's execute, then the current state's (read afresh, so a change made by the global
  // state takes effect in the same update).
  void update();

  IState* getCurrentState() const { return m_currentState; }
  IState* getPreviousState() const { return m_previousState; }
  IState* getGlobalState() const { return m_globalState; }
  IStatedObject* getOwner() const { return m_parent; }

  // Plain setters, without enter or exit.
  void setCurrentState(IState* s) { m_currentState = s; }
  void setPreviousState(IState* s) { m_previousState = s; }
  void setGlobalState(IState* s) { m_globalState = s; }

  void revertToPreviousState();
  // Runs exit of the current state, then of the global state; clears nothing.
  void destroy();

 private:
  IStatedObject* m_parent = nullptr;
  IState* m_currentState = nullptr;
  IState* m_previousState = nullptr;
  IState* m_globalState = nullptr;
};
