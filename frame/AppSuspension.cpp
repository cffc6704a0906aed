/*
 * Focus and pause reports meet in leaving and returning, where appIsActive drops a repeat. The
 * flag changes before the invoke, so a repeat arriving during the callbacks is dropped too.
 */
#include "frame/AppSuspension.h"

#include "frame/EasyDebug.h"

void AppSuspension::onApplicationFocus(bool focused) {
  if (focused) returning();
  else leaving();
}

void AppSuspension::onApplicationPause(bool paused) {
  if (paused) leaving();
  else returning();
}

void AppSuspension::leaving() {
  if (!appIsActive) return;
  EasyDebug::Log(">", "Leaving");
  appIsActive = false;
  suspendingAppEvent.invoke();
}

void AppSuspension::returning() {
  if (appIsActive) return;
  EasyDebug::Log("<", "Returning");
  appIsActive = true;
  resumingAppEvent.invoke();
}
