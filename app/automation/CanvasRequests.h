#pragma once

class AutomationChannel;
class CMyApplication;

// canvas-hash, pixel X Y and snapshot-canvas PATH: reading the whiteboard image.
void AddCanvasRequests(AutomationChannel& channel, const CMyApplication& application);
