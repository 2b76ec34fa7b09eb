// The OpenCL runtime, loaded when it is first needed instead of linked: the
// ICD loader "libOpenCL.so.1" is opened with dlopen, so the program starts
// and computes on the processor where no OpenCL runtime is installed.
//
// Code that speaks OpenCL includes this header instead of <CL/cl.h> and
// calls the API by its usual names: each name below stands for the entry of
// the loaded library. Without the library (or without one of its entries)
// every call fails as an installation without platforms would: queries and
// actions answer CL_PLATFORM_NOT_FOUND_KHR (-1001), creations return null
// and put that code into their error argument. Nothing is ever called
// through a null pointer.
//
// The environment variable HDR_OPENCL_LIBRARY names another library to open
// in its place (tests name a missing one to run as on a machine without
// OpenCL). The library is opened once per process and stays open.
#pragma once

#ifndef CL_TARGET_OPENCL_VERSION
#define CL_TARGET_OPENCL_VERSION 120
#endif
#include <CL/cl.h>

namespace OpenCLLibrary
{
// The entries the program uses.
struct SApi
{
    decltype(&::clGetPlatformIDs) pGetPlatformIDs;
    decltype(&::clGetPlatformInfo) pGetPlatformInfo;
    decltype(&::clGetDeviceIDs) pGetDeviceIDs;
    decltype(&::clGetDeviceInfo) pGetDeviceInfo;
    decltype(&::clCreateContext) pCreateContext;
    decltype(&::clReleaseContext) pReleaseContext;
    decltype(&::clCreateCommandQueue) pCreateCommandQueue;
    decltype(&::clReleaseCommandQueue) pReleaseCommandQueue;
    decltype(&::clGetCommandQueueInfo) pGetCommandQueueInfo;
    decltype(&::clCreateBuffer) pCreateBuffer;
    decltype(&::clReleaseMemObject) pReleaseMemObject;
    decltype(&::clCreateProgramWithSource) pCreateProgramWithSource;
    decltype(&::clBuildProgram) pBuildProgram;
    decltype(&::clGetProgramBuildInfo) pGetProgramBuildInfo;
    decltype(&::clReleaseProgram) pReleaseProgram;
    decltype(&::clCreateKernel) pCreateKernel;
    decltype(&::clReleaseKernel) pReleaseKernel;
    decltype(&::clSetKernelArg) pSetKernelArg;
    decltype(&::clEnqueueWriteBuffer) pEnqueueWriteBuffer;
    decltype(&::clEnqueueReadBuffer) pEnqueueReadBuffer;
    decltype(&::clEnqueueNDRangeKernel) pEnqueueNDRangeKernel;
    decltype(&::clFinish) pFinish;
    decltype(&::clFlush) pFlush;
};

// The entries, the library opened on the first call (thread-safe).
const SApi& Api();
// Whether the library was found and has every entry.
bool Loaded();
// The file name that was (or will be) opened.
const char* LibraryName();
}  // namespace OpenCLLibrary

#define clGetPlatformIDs (OpenCLLibrary::Api().pGetPlatformIDs)
#define clGetPlatformInfo (OpenCLLibrary::Api().pGetPlatformInfo)
#define clGetDeviceIDs (OpenCLLibrary::Api().pGetDeviceIDs)
#define clGetDeviceInfo (OpenCLLibrary::Api().pGetDeviceInfo)
#define clCreateContext (OpenCLLibrary::Api().pCreateContext)
#define clReleaseContext (OpenCLLibrary::Api().pReleaseContext)
#define clCreateCommandQueue (OpenCLLibrary::Api().pCreateCommandQueue)
#define clReleaseCommandQueue (OpenCLLibrary::Api().pReleaseCommandQueue)
#define clGetCommandQueueInfo (OpenCLLibrary::Api().pGetCommandQueueInfo)
#define clCreateBuffer (OpenCLLibrary::Api().pCreateBuffer)
#define clReleaseMemObject (OpenCLLibrary::Api().pReleaseMemObject)
#define clCreateProgramWithSource (OpenCLLibrary::Api().pCreateProgramWithSource)
#define clBuildProgram (OpenCLLibrary::Api().pBuildProgram)
#define clGetProgramBuildInfo (OpenCLLibrary::Api().pGetProgramBuildInfo)
#define clReleaseProgram (OpenCLLibrary::Api().pReleaseProgram)
#define clCreateKernel (OpenCLLibrary::Api().pCreateKernel)
#define clReleaseKernel (OpenCLLibrary::Api().pReleaseKernel)
#define clSetKernelArg (OpenCLLibrary::Api().pSetKernelArg)
#define clEnqueueWriteBuffer (OpenCLLibrary::Api().pEnqueueWriteBuffer)
#define clEnqueueReadBuffer (OpenCLLibrary::Api().pEnqueueReadBuffer)
#define clEnqueueNDRangeKernel (OpenCLLibrary::Api().pEnqueueNDRangeKernel)
#define clFinish (OpenCLLibrary::Api().pFinish)
#define clFlush (OpenCLLibrary::Api().pFlush)
