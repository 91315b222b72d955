// The device of a run that writes a picture: the OpenGL device gets every texture as the
// game makes it, but draws one frame only, the last, when its picture is read. Drawing every
// frame cost the run most of its time, and its memory grew with each frame that Mesa's
// threads had not yet rasterised (nothing waits for a frame on the offscreen driver).
#pragma once

#include <memory>
#include <string>

#include "platform/gpu/gpu.h"

// The device drawing, drawing only the last frame, when ReadTarget reads its picture.
std::unique_ptr<platform::gpu::Device> DrawingOnlyTheLastFrame(std::unique_ptr<platform::gpu::Device> drawing);

// The offscreen OpenGL device, drawing only the frame whose picture ReadTarget reads.
std::unique_ptr<platform::gpu::Device> CreateLastFrameGlDevice(const platform::gpu::DeviceDesc& desc,
                                                               std::string& error);
